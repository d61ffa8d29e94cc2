#pragma once

#include "vouchers/VoucherKind.h"

#include <QString>
#include <optional>

namespace ledgora {

class Database;

// The two quick searches of the main window's board: a document by its number and a partner by
// its partner number. Each answers with what to open, or with the hint or message to show.
class QuickSearch {
public:
    enum class Outcome {
        EmptyBox, // show `hint` at the box
        NotFound, // show `message`
        Found,
    };

    struct DocumentResult {
        Outcome outcome = Outcome::NotFound;
        QString hint;
        QString message;
        qint64 number = 0;                   // `编号` of the register row
        QString type;                        // `单据类型`
        std::optional<VoucherKind::Id> kind; // none when `单据类型` names none of the six kinds
    };

    struct PartnerResult {
        Outcome outcome = Outcome::NotFound;
        QString hint;
        QString message;
        qint64 id = 0;
        QString groupId; // `parentid`
    };

    // Looks the number up in the register `customer_lc` by `单据编号`. Throws DbError.
    static DocumentResult document(Database &db, const QString &documentNumber);
    // Looks a partner (never a group) up in `customer_wldw` by its partner number `简称`. Throws DbError.
    static PartnerResult partner(Database &db, const QString &partnerNumber);
};

} // namespace ledgora
