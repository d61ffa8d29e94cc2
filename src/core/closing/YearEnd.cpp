/*
 * Runs the year-end close. close() checks the request and asks ConfirmText. run() then takes the
 * books for sole use, calls settle() in one transaction and afterwards compacts the database.
 * settle() checks again and draws an unused archive code. It copies each table in Tables to a
 * "backup_" archive with that code and empties it, emptying the partner ledger only for balanced
 * partners. Finally it forgets the closing sums, moves the period start past the end date, resets
 * the month-end count, records the year and drops stale tables. StepStarted hears about each step
 * as it begins.
 */
#include "YearEnd.h"

#include "ClosingSums.h"

#include "MonthEnd.h"
#include "books/BookState.h"
#include "books/Books.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "platform/RandomCode.h"

#include <optional>

namespace ledgora {

const QString YearEnd::EndBeforeStartText = QStringLiteral("您设置的结束日期小于上次结算的日期，请检查");
const QString YearEnd::EmptyNameText = QStringLiteral("本年名称不能为空");
const QString YearEnd::NameTakenText = QStringLiteral("本年名称已存在");
const QString YearEnd::ConfirmText =
    QStringLiteral("年结算前请确定您已经做好了本年所有的月结算工作，继续吗？");
const QString YearEnd::FailedText = QStringLiteral("年结算时发生错误，操作中断");
const QString YearEnd::DoneText = QStringLiteral("年结算完毕");
const QString YearEnd::CompactionFailedText =
    QStringLiteral("很抱歉，无法对数据库进行底层操作，数据维护工作没有完成。");

// Tables are archived in this order, so the step captions follow it, with the customer_yj tables
// last.
const QStringList YearEnd::Tables = {
    QStringLiteral("customer_lc"),        QStringLiteral("customer_lsz_wlfx"),
    QStringLiteral("customer_lsz_bs"),    QStringLiteral("customer_lsz_by"),
    QStringLiteral("customer_lsz_jh"),    QStringLiteral("customer_lsz_jhth"),
    QStringLiteral("customer_lsz_total"), QStringLiteral("customer_lsz_xs"),
    QStringLiteral("customer_lsz_xsth"),  QStringLiteral("customer_lsz_combo"),
    QStringLiteral("customer_lsz_xj"),    QStringLiteral("customer_lsz_bank"),
    QStringLiteral("customer_yjbackup"),  QStringLiteral("customer_yjlist")};

namespace {

// The length of the archive code; dropStaleTables reads that many characters after the prefix.
constexpr int CodeDigits = 10;
const QString ArchivePrefix = QStringLiteral("backup_");

// The step whose caption shows while `table` is archived and emptied.
YearEnd::Step stepOf(const QString &table) {
    if (table == QLatin1String("customer_lc"))
        return YearEnd::Step::Register;
    if (table == QLatin1String("customer_lsz_wlfx"))
        return YearEnd::Step::PartnerLedger;
    if (table == QLatin1String("customer_lsz_combo") || table == QLatin1String("customer_lsz_xj") ||
        table == QLatin1String("customer_lsz_bank"))
        return YearEnd::Step::MoneyLedgers;
    if (table.startsWith(QLatin1String("customer_yj")))
        return YearEnd::Step::MonthRecords;
    // Any table not named above is reported as VoucherLedgers.
    return YearEnd::Step::VoucherLedgers;
}

// Every partner row of a partner whose whole ledger balances to zero goes; the others stay whole.
void emptyPartnerLedger(Database &db) {
    // Rows go only for partners marked 'det' in customer_wldw whose SUM(j) - SUM(d) is zero, with
    // ids compared as trimmed text. A partner at 100 against 100 loses all its rows; one at 100
    // against 60 keeps them all.
    db.exec(QStringLiteral(
        "DELETE FROM customer_lsz_wlfx WHERE trim(wldwid) IN ("
        "SELECT CAST(id AS TEXT) FROM customer_wldw WHERE pro='det' AND CAST(id AS TEXT) NOT IN ("
        "SELECT trim(wldwid) FROM customer_lsz_wlfx GROUP BY trim(wldwid) HAVING SUM(j) - SUM(d) <> 0))"));
}

// Left-overs: rollback copies of older programs, and archives of years no longer listed.
void dropStaleTables(Database &db) {
    QStringList codes;
    Statement st = db.prepare(QStringLiteral("SELECT tableahead FROM customer_backupyearlist"));
    while (st.next())
        codes.append(st.text(0).trimmed());
    for (const QString &table : db.tables()) {
        // Tables starting with "restore" always go. A "backup" table stays only while the
        // CodeDigits characters after "backup_" are a listed code.
        bool stale = table.startsWith(QLatin1String("restore"), Qt::CaseInsensitive);
        if (table.startsWith(QLatin1String("backup"), Qt::CaseInsensitive))
            stale = !codes.contains(table.mid(ArchivePrefix.size(), CodeDigits));
        if (stale)
            db.exec(QStringLiteral("DROP TABLE ") + Database::quoteIdentifier(table));
    }
}

} // namespace

QString YearEnd::suggestedName(Database &db, const QDate &today) {
    const QVariant latest =
        db.scalar(QStringLiteral("SELECT 日期 FROM customer_lc ORDER BY 日期 DESC LIMIT 1"));
    // The date is the first ten characters of the newest register row read as ISO, else the whole
    // text through SettingsStore. If neither gives a date, today's year is used.
    QDate date = QDate::fromString(latest.toString().left(10), Qt::ISODate);
    if (!date.isValid())
        date = SettingsStore::parseDate(latest.toString());
    return QString::number((date.isValid() ? date : today).year()) + QStringLiteral("年");
}

QString YearEnd::check(Database &db, const Request &request, const QDate &today) {
    // The checks run in this order: books in use, valid end date, not before the period start, a
    // name, a name not yet listed.
    if (!BookState(db).inUse())
        return MonthEnd::NotInUseText;
    if (!request.endDate.isValid())
        return MonthEnd::BadDateText;
    if (request.endDate < BookState(db).periodStart(today))
        return EndBeforeStartText;
    if (request.name.isEmpty())
        return EmptyNameText;
    if (db.scalar(QStringLiteral("SELECT 1 FROM customer_backupyearlist WHERE yearname=? LIMIT 1"),
                  {request.name})
            .isValid())
        return NameTakenText;
    return {};
}

Outcome YearEnd::settle(Database &db, const Request &request, const QDate &today, QString &code,
                        const StepStarted &started) {
    Transaction transaction(db);
    if (const QString refusal = check(db, request, today); !refusal.isEmpty())
        return Outcome::refusal(refusal);
    // The predicate reports a candidate already used as a tableahead code, so that code is not
    // taken.
    code = RandomCode::draw(QString(), CodeDigits, [&db](const QString &candidate) {
        return db
            .scalar(QStringLiteral("SELECT 1 FROM customer_backupyearlist WHERE tableahead=? LIMIT 1"),
                    {candidate})
            .isValid();
    });
    for (const QString &table : Tables) {
        if (started)
            started(stepOf(table));
        const QString archive = ArchivePrefix + code + u'_' + table;
        // An archive of the same name is dropped first, so copyTable never meets an existing
        // table.
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + Database::quoteIdentifier(archive));
        db.copyTable(table, archive);
        if (table == QLatin1String("customer_lsz_wlfx"))
            emptyPartnerLedger(db);
        else
            db.exec(QStringLiteral("DELETE FROM ") + Database::quoteIdentifier(table));
    }
    ClosingSums::forgetAll(db);
    BookState state(db);
    // The next period starts on the day after the end date.
    state.setPeriodStart(request.endDate.addDays(1));
    state.setMonthEndCount(0);
    // The stored year bounds are 1 January and 31 December of today's year, not of the end date.
    const QString year = QString::number(today.year());
    db.exec(QStringLiteral("INSERT INTO customer_backupyearlist(yearname,yearstart,yearend,tableahead) "
                           "VALUES(?,?,?,?)"),
            {request.name, year + QStringLiteral("-01-01"), year + QStringLiteral("-12-31"), code});
    // This runs after the insert, so the new code counts as listed and its archives stay.
    dropStaleTables(db);
    transaction.commit();
    return {};
}

YearEnd::Result YearEnd::close(Books &books, const Request &request, const QDate &today, const Asker &ask,
                               const StepStarted &started) {
    Result result;
    try {
        if (const QString refusal = check(books.db(), request, today); !refusal.isEmpty()) {
            static_cast<Outcome &>(result) = Outcome::refusal(refusal);
            return result;
        }
    } catch (const DbError &error) {
        static_cast<Outcome &>(result) = Outcome::failure(error);
        return result;
    }
    if (!ask.confirmed(ConfirmText)) {
        static_cast<Outcome &>(result) = Outcome::declinedAt(ConfirmText);
        return result;
    }
    return run(books, request, today, started);
}

YearEnd::Result YearEnd::run(Books &books, const Request &request, const QDate &today,
                             const StepStarted &started) {
    Result result;
    Outcome &outcome = result;
    // The compaction rewrites the books: nobody else may have them open meanwhile.
    std::optional<AloneUse> alone;
    try {
        alone.emplace(books.lock());
        // When the books cannot be had alone, the refusal text comes from Books.
        if (!alone->ok()) {
            outcome = Outcome::refusal(books.inUseText());
            return result;
        }
    } catch (const DbError &error) {
        outcome = Outcome::failure(error);
        return result;
    }
    try {
        outcome = settle(books.db(), request, today, result.code, started);
        if (!outcome.ok())
            return result;
    } catch (const DbError &error) {
        outcome = Outcome::failure(error);
        // A database error keeps its failure outcome but carries FailedText as its message.
        outcome.message = FailedText;
        return result;
    }
    if (started)
        started(Step::Compaction);
    try {
        // Compaction runs after the commit. Its failure goes only to result.compaction, while the
        // settlement itself stays done.
        books.compact();
    } catch (const DbError &error) {
        result.compaction = Outcome::failure(error);
        result.compaction.message = CompactionFailedText;
    }
    return result;
}

} // namespace ledgora
