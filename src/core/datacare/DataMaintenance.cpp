#include "DataMaintenance.h"

#include "basedata/MoneyAccount.h"
#include "books/Books.h"
#include "db/Database.h"
#include "money/Money.h"

#include <QStringList>

namespace ledgora {

const QString DataMaintenance::DoneMessage = QStringLiteral("数据维护工作已经完成。");
const QString DataMaintenance::FailedMessage =
    QStringLiteral("很抱歉，无法对数据库进行底层操作，数据维护工作没有完成。");

namespace {

QString damagedText(const QString &found) {
    return QStringLiteral("数据文件已损坏，数据维护工作没有完成。请恢复备份数据或者请求技术支持协助。\n%1")
        .arg(found);
}

// What the books' own rules find wrong, where the server keeps its pages itself: a money account's kept
// balance that is not its ledger's last running balance, and a document number carried by two vouchers.
QString inconsistencies(Database &db) {
    QStringList found;
    for (const MoneyAccount *account : {&MoneyAccount::cash(), &MoneyAccount::bank()}) {
        // The ledger is one of the two fixed table names.
        const QVariant last = db.scalar(
            QStringLiteral("SELECT 余额 FROM %1 ORDER BY %2 DESC LIMIT 1").arg(account->ledger, db.rowKey()));
        if (last.isValid() && !last.isNull() && Money::fromFen(last.toLongLong()) != account->balance(db))
            found << QStringLiteral("%1余额与%1日记帐不符").arg(account->name);
    }
    QStringList repeated;
    Statement st = db.prepare(QStringLiteral("SELECT 单据编号 FROM customer_lc WHERE hrfix=0 "
                                             "GROUP BY 单据编号 HAVING count(*) > 1 ORDER BY 单据编号"));
    while (st.next())
        repeated << st.text(0);
    if (!repeated.isEmpty())
        found << QStringLiteral("单据编号重复：") + repeated.mid(0, 5).join(QStringLiteral("、"));
    return found.join(QLatin1Char('\n'));
}

} // namespace

QString DataMaintenance::damage(Database &db) {
    if (db.onServer())
        return inconsistencies(db);
    QStringList found;
    // The quick check reads every page and record; the indexes it skips are built afresh by the compaction.
    for (const QVariantMap &row : db.rows(QStringLiteral("PRAGMA quick_check")))
        found << row.first().toString();
    return found == QStringList{QStringLiteral("ok")} ? QString() : found.join(QLatin1Char('\n'));
}

Outcome DataMaintenance::run(Books &books) {
    try {
        AloneUse alone(books.lock());
        if (!alone.ok())
            return Outcome::refusal(books.inUseText());
        if (const QString found = damage(books.db()); !found.isEmpty())
            return Outcome::refusal(damagedText(found));
        books.compact();
        return {};
    } catch (const DbError &e) {
        Outcome failed = Outcome::failure(e);
        failed.message = FailedMessage;
        return failed;
    }
}

} // namespace ledgora
