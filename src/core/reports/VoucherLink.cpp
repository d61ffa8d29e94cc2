/*
 * Finds the voucher behind a number through its first customer_lc row by 编号. The row's 单据类型 text
 * is mapped through VoucherKind::byTypeValue to the voucher window's kind, and the row key is kept
 * alongside.
 */
#include "VoucherLink.h"

#include "db/Database.h"

namespace ledgora {

std::optional<VoucherLink> VoucherLink::forNumber(Database &db, const QString &number) {
    const std::vector<QVariantMap> rows = db.rows(
        QStringLiteral("SELECT 编号, 单据类型 FROM customer_lc WHERE 单据编号=? ORDER BY 编号 LIMIT 1"),
        {number});
    if (rows.empty())
        return std::nullopt;
    return fromType(rows.front().value(QStringLiteral("单据类型")).toString(),
                    rows.front().value(QStringLiteral("编号")).toLongLong());
}

std::optional<VoucherLink> VoucherLink::fromType(const QString &typeText, qint64 registerId) {
    const VoucherKind *kind = VoucherKind::byTypeValue(typeText.trimmed());
    // A key of 0 or less gives nullopt, and so does an unknown type.
    if (!kind || registerId <= 0)
        return std::nullopt;
    return VoucherLink{kind->id, registerId};
}

} // namespace ledgora
