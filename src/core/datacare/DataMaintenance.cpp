#include "DataMaintenance.h"

#include "books/Books.h"
#include "db/Database.h"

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

} // namespace

QString DataMaintenance::damage(Database &db) {
    QStringList found;
    // The quick check reads every page and record; the indexes it skips are built afresh by the compaction.
    for (const QVariantMap &row : db.rows(QStringLiteral("PRAGMA quick_check")))
        found << row.first().toString();
    return found == QStringList{QStringLiteral("ok")} ? QString() : found.join(QLatin1Char('\n'));
}

Outcome DataMaintenance::run(Books &books) {
    if (books.onServer())
        return Outcome::refusal(Books::ServerBooksText);
    AloneUse alone(books.lock());
    if (!alone.ok())
        return Outcome::refusal(BooksLock::InUseMessage);
    try {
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
