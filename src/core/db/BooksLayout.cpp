#include "BooksLayout.h"

#include "Database.h"
#include "Transaction.h"

#include <QStringList>
#include <iterator>

namespace ledgora {

namespace {

// How many of the repeated numbers the message names.
constexpr int ShownNumbers = 5;

const QString VersionTable = QStringLiteral("schema_version");

// Empty when the step ran; otherwise why it cannot run yet.
using Step = QString (*)(Database &db);

// A document number belongs to one voucher; the rows a red reversal adds (`hrfix` = 1) repeat it.
QString uniqueNumbers(Database &db) {
    QStringList repeated;
    Statement st = db.prepare(QStringLiteral("SELECT 单据编号 FROM customer_lc WHERE hrfix=0 "
                                             "GROUP BY 单据编号 HAVING count(*) > 1 ORDER BY 单据编号"));
    while (st.next())
        repeated.append(st.value(0).toString());
    if (!repeated.isEmpty())
        return BooksLayout::duplicateNumbersText(repeated);
    db.execScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS customer_lc_单据编号_unique ON "
                                 "customer_lc(单据编号) WHERE hrfix=0"));
    return {};
}

// The version moves into a table of one row, which an engine without a stamp of its own keeps as well.
QString versionTable(Database &db) {
    db.execLayout(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    if (db.scalar(QStringLiteral("SELECT count(*) FROM schema_version")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO schema_version(version) VALUES(0)"));
    return {};
}

// Each month-end keeps the sums the next one starts from; the partner ledger is read by date for a month.
QString closingSums(Database &db) {
    db.execLayout(
        QStringLiteral("CREATE TABLE IF NOT EXISTS customer_yjsums (idateend TEXT PRIMARY KEY, sums TEXT)"));
    db.execLayout(
        QStringLiteral("CREATE INDEX IF NOT EXISTS customer_lsz_wlfx_idate ON customer_lsz_wlfx(idate)"));
    return {};
}

// Who works on server books: each program's seat.
QString seats(Database &db) {
    db.execLayout(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS customer_seats (pid INTEGER, username TEXT, computer TEXT, since TEXT)"));
    return {};
}

// Bank reconciliation: imported statements, their ticks, the banks' templates and the right kept apart.
QString bankReconciliation(Database &db) {
    db.execLayout(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS customer_bank_statement ( id INTEGER PRIMARY KEY AUTOINCREMENT, idate TEXT NOT NULL, serial TEXT, summary TEXT, counterparty TEXT, amount_in INTEGER NOT NULL DEFAULT 0, amount_out INTEGER NOT NULL DEFAULT 0, balance INTEGER NOT NULL DEFAULT 0, imported TEXT ); "
        "CREATE INDEX IF NOT EXISTS customer_bank_statement_idate ON customer_bank_statement(idate); "
        "CREATE INDEX IF NOT EXISTS customer_bank_statement_serial ON customer_bank_statement(serial); "
        "CREATE TABLE IF NOT EXISTS customer_bank_ticks ( statement_id INTEGER NOT NULL, ledger_id INTEGER NOT NULL, how TEXT ); "
        "CREATE UNIQUE INDEX IF NOT EXISTS customer_bank_ticks_ledger ON customer_bank_ticks(ledger_id); "
        "CREATE INDEX IF NOT EXISTS customer_bank_ticks_statement ON customer_bank_ticks(statement_id); "
        "CREATE TABLE IF NOT EXISTS customer_bank_templates ( name TEXT PRIMARY KEY, columns TEXT ); "
        "CREATE TABLE IF NOT EXISTS customer_bank_qx ( xh TEXT PRIMARY KEY, 银行对账qx INTEGER NOT NULL DEFAULT 0 ); "));
    return {};
}

void record(Database &db, int version) {
    if (db.tableExists(VersionTable))
        db.exec(QStringLiteral("UPDATE schema_version SET version=?"), {version});
    db.setUserVersion(version);
}

// Step i brings the books to version i + 1.
constexpr Step Steps[] = {uniqueNumbers, versionTable, closingSums, seats, bankReconciliation};

} // namespace

const int BooksLayout::Current = static_cast<int>(std::size(Steps));

const QString BooksLayout::NewerBooksText =
    QStringLiteral("数据文件由更新版本的程序创建，本程序无法打开。请升级程序后再使用。");

QString BooksLayout::duplicateNumbersText(const QStringList &numbers) {
    QString shown = numbers.mid(0, ShownNumbers).join(QStringLiteral("、"));
    if (numbers.size() > ShownNumbers)
        shown += QStringLiteral(" 等");
    return QStringLiteral("帐套中有 %1 个单据编号被多张单据重复使用（%2），请核对这些单据。"
                          "数据未作任何改动。")
        .arg(numbers.size())
        .arg(shown);
}

void BooksLayout::stamp(Database &db) {
    versionTable(db);
    record(db, Current);
}

int BooksLayout::version(Database &db) {
    if (!db.tableExists(VersionTable))
        return db.userVersion();
    const QVariant stored = db.scalar(QStringLiteral("SELECT max(version) FROM schema_version"));
    return stored.isNull() ? db.userVersion() : stored.toInt();
}

QString BooksLayout::upgrade(Database &db) {
    if (version(db) > Current)
        throw DbError(NewerBooksText);
    for (int step = 1; step <= Current; ++step) {
        if (version(db) >= step)
            continue;
        Transaction tx(db);
        // Another program may have opened the same books meanwhile and run the step already.
        const int found = version(db);
        if (found > Current)
            throw DbError(NewerBooksText);
        if (found < step) {
            if (const QString held = Steps[step - 1](db); !held.isEmpty())
                return held;
            record(db, step);
        }
        tx.commit();
    }
    return {};
}

} // namespace ledgora
