/*
 * Decides whether a user holds a right. The right's name must be one of a fixed list of column
 * names, the user admin is then let through, and anyone else is looked up in the right's table.
 */
#include "Rights.h"

#include "db/Database.h"

namespace ledgora {

const QStringList &Rights::columns() {
    // Built once on first call; has() refuses any name not in this list.
    static const QStringList all = {
        QString::fromUtf8(Login),          QString::fromUtf8(Opening),     QString::fromUtf8(Income),
        QString::fromUtf8(CashExpense),    QString::fromUtf8(PartnerExpense), QString::fromUtf8(Receipt),
        QString::fromUtf8(Payment),        QString::fromUtf8(Transfer),    QString::fromUtf8(Reports),
        QString::fromUtf8(Closing),        QString::fromUtf8(Categories),  QString::fromUtf8(Backup),
        QString::fromUtf8(SystemSettings), QString::fromUtf8(Partners),    QString::fromUtf8(Staff),
        QString::fromUtf8(Drafts),         QString::fromUtf8(Admin),      QString::fromUtf8(BankReconciliation),
    };
    return all;
}

bool Rights::keptApart(const QString &right) {
    return right == QString::fromUtf8(BankReconciliation);
}

bool Rights::has(Database &db, const QString &userNumber, const QString &right) {
    // A misspelt right must fail for "admin" too, or the slip would only show for everyone else.
    if (!columns().contains(right))
        return false;
    if (userNumber == QLatin1String("admin"))
        return true;
    // Column names are quoted as identifiers because they are non-ASCII text; BankReconciliation
    // reads customer_bank_qx, and every other right reads customer_qx.
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE xh=? AND %2=1")
                            .arg(keptApart(right) ? QStringLiteral("customer_bank_qx") : QStringLiteral("customer_qx"),
                                 Database::quoteIdentifier(right));
    return db.scalar(sql, {userNumber}).toInt() > 0;
}

} // namespace ledgora
