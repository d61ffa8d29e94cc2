#pragma once

#include "vouchers/VoucherKind.h"

#include <QString>
#include <optional>

namespace ledgora {

class Database;

// The posted voucher behind a report row: which voucher window to open, on which register row.
struct VoucherLink {
    VoucherKind::Id kind = VoucherKind::Id::Receipt;
    qint64 registerId = 0; // `customer_lc` `编号`

    // The first register row of the number; nullopt when the number is not registered or its `单据类型`
    // (blanks around it ignored) is none of the six kinds. Throws DbError.
    static std::optional<VoucherLink> forNumber(Database &db, const QString &number);
    // From a stored `单据类型` text and register key, as the journal rows carry them.
    static std::optional<VoucherLink> fromType(const QString &typeText, qint64 registerId);
};

} // namespace ledgora
