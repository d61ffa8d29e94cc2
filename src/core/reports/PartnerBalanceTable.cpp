#include "PartnerBalanceTable.h"

#include "db/Database.h"
#include "db/Transaction.h"

namespace ledgora {

void PartnerBalanceTable::replace(Database &db, const std::vector<PartnerBalanceRow> &rows) {
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM customer_wlz"));
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO customer_wlz(单位全名, 应收款, 应付款, wldwid) VALUES(?, ?, ?, ?)"));
    for (const PartnerBalanceRow &row : rows) {
        insert.reset();
        insert.bind(1, row.name)
            .bind(2, row.receivable.fen())
            .bind(3, row.payable.fen())
            .bind(4, QString::number(row.partnerId));
        insert.exec();
    }
    transaction.commit();
}

} // namespace ledgora
