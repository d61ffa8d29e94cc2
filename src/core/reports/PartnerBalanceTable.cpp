/*
 * Rewrites the partner balance work table in one transaction: the old rows are deleted and every
 * given row is batch-inserted. Amounts are stored as fen integers and the partner id as its
 * decimal text.
 */
#include "PartnerBalanceTable.h"

#include "db/BatchInsert.h"
#include "db/Database.h"
#include "db/Transaction.h"

namespace ledgora {

void PartnerBalanceTable::replace(Database &db, const std::vector<PartnerBalanceRow> &rows) {
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM customer_wlz"));
    BatchInsert insert(db, QStringLiteral("customer_wlz"),
                       {QStringLiteral("单位全名"), QStringLiteral("应收款"), QStringLiteral("应付款"),
                        QStringLiteral("wldwid")});
    for (const PartnerBalanceRow &row : rows)
        insert.add({row.name, row.receivable.fen(), row.payable.fen(), QString::number(row.partnerId)});
    insert.finish();
    transaction.commit();
}

} // namespace ledgora
