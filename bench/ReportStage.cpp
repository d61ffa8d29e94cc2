/*
 * Builds and holds the books shared by the report, reminder and posting benchmarks. instance keeps
 * one lazily built stage per engine. Its constructor copies the cached voucher books into a
 * temporary program folder, moves them into a fresh PostgreSQL database for the server engine, and
 * opens them with an admin session. It then works out the busiest month, the wider span and the
 * partner count. Failures are kept as text in m_error rather than thrown, and ready reports them
 * by skipping the calling benchmark; the destructor closes the books and drops any server database
 * it made.
 */
#include "ReportStage.h"

#include "books/DataFolder.h"
#include "datacare/BooksMigration.h"
#include "db/Database.h"
#include "db/postgres/PostgresDatabase.h"
#include "platform/AppClock.h"
#include "platform/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <benchmark/benchmark.h>

namespace ledgora::bench {

namespace {

// The benchmark run's PostgreSQL server (its maintenance database), as scripts/with-test-server names it.
QString serverUrl() {
    // An empty value means no server, and moveOntoServer then returns an explanation instead of
    // migrating.
    return qEnvironmentVariable("LEDGORA_TEST_DATABASE_URL");
}

} // namespace

ReportStage &ReportStage::instance(Engine engine) {
    // Function-local statics: each engine's stage is built on its first request and destroyed at
    // program exit, so a run that never asks for the server never contacts it.
    if (engine == Engine::Server) {
        static ReportStage server(Engine::Server);
        return server;
    }
    static ReportStage file(Engine::File);
    return file;
}

ReportStage::ReportStage(Engine engine) : m_engine(engine) {
    // Only DbError is turned into m_error; any other exception propagates out of instance.
    try {
        prepare();
    } catch (const DbError &e) {
        m_error = e.message() + QLatin1Char(' ') + e.detail();
    }
}

ReportStage::~ReportStage() {
    m_books.close();
    // m_database is set only by moveOntoServer, so the file engine stops after closing the books.
    if (m_database.isEmpty())
        return;
    try {
        PostgresDatabase(serverUrl())
            .execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
    } catch (const DbError &) {
        // The benchmark run's server is thrown away at its end anyway.
    }
}

QString ReportStage::moveOntoServer() {
    if (serverUrl().isEmpty())
        return QStringLiteral("no PostgreSQL server (LEDGORA_TEST_DATABASE_URL): make bench runs the "
                              "benchmarks beside one (scripts/with-test-server)");
    // The process id keeps the database names of concurrent runs on one server apart.
    m_database = QStringLiteral("ledgora_bench_%1").arg(QCoreApplication::applicationPid());
    PostgresDatabase(serverUrl()).execScript(QStringLiteral("CREATE DATABASE ") + m_database);
    // withDatabase yields the server URL pointing at the new database.
    const QString url = PostgresDatabase::withDatabase(serverUrl(), m_database);
    const QDir data(QDir(m_dir.path()).filePath(QStringLiteral("data")));
    {
        // Scoped so the source Database is destroyed before its data folder is removed below.
        Database from(data.filePath(QStringLiteral("data.dat")), Config(m_dir.path()).databaseKey());
        QElapsedTimer timer;
        timer.start();
        const BooksMigration::Result moved = BooksMigration::intoServer(from, url, QString());
        if (!moved.ok())
            return moved.message + QLatin1Char(' ') + moved.detail;
        // Only the migration is timed, not the database creation; nanoseconds are converted to
        // seconds.
        m_migrateSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        m_migratedRows = moved.rows;
    }
    // The program folder now only names the server, as a seat's does.
    QDir(data).removeRecursively();
    // Written and synced before prepare opens the books from this folder, which then reach the
    // server through database/url.
    QSettings conf(QDir(m_dir.path()).filePath(QStringLiteral("ledgora.conf")), QSettings::IniFormat);
    conf.setValue(QStringLiteral("database/url"), url);
    conf.sync();
    return {};
}

void ReportStage::prepare() {
    // An error in the cached books' facts ends preparation before anything is copied.
    m_facts = VoucherBooks::cached();
    if (!m_facts.error.isEmpty()) {
        m_error = m_facts.error;
        return;
    }
    // A copy, as the reconciliation rewrites its result table.
    m_error = copyBooks(m_dir.path(), m_facts);
    // The server move works on the copy just laid out, so it runs only if copyBooks succeeded.
    if (m_error.isEmpty() && m_engine == Engine::Server)
        m_error = moveOntoServer();
    if (!m_error.isEmpty())
        return;
    m_books.open(m_dir.path(), Config(m_dir.path()));
    // A session is begun as the admin user, as after a log-in, before any report runs.
    m_books.session().begin({QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    Database *m_db = &m_books.db();
    // Groups the cash ledger by the first seven characters of its timestamp column, a YYYY-MM key,
    // in ascending order.
    const auto months = m_db->rows(
        QStringLiteral("SELECT substr(录入时间, 1, 7) AS month, count(*) AS n FROM customer_lsz_xj "
                       "GROUP BY month ORDER BY month"));
    if (months.empty()) {
        m_error = QStringLiteral("the cash ledger is empty");
        return;
    }
    const auto rowsOf = [&months](std::size_t i) {
        return months[i].value(QStringLiteral("n")).toLongLong();
    };
    const auto startOf = [&months](std::size_t i) {
        // Appending -01 to a YYYY-MM key gives an ISO date for the month's first day.
        return QDate::fromString(months[i].value(QStringLiteral("month")).toString() + QStringLiteral("-01"),
                                 Qt::ISODate);
    };
    std::size_t busiest = 0;
    // Strictly greater keeps the earliest month among equal counts.
    for (std::size_t i = 1; i < months.size(); ++i) {
        if (rowsOf(i) > rowsOf(busiest))
            busiest = i;
    }
    // The end is the first day plus one month minus one day, the month's last day.
    m_month = {startOf(busiest), startOf(busiest).addMonths(1).addDays(-1), rowsOf(busiest)};
    m_wide = m_month;
    // Adds whole earlier months until the rows reach WideRows or the first month is reached. For
    // example, a busiest month of 12,000 rows preceded by 10,000 and 9,000 gives 22,000, then
    // 31,000, and stops, so the span can exceed WideRows or fall short of it.
    for (std::size_t i = busiest; i > 0 && m_wide.rows < WideRows; --i) {
        m_wide.start = startOf(i - 1);
        m_wide.rows += rowsOf(i - 1);
    }
    // The partner count that the reconciliation and reminder benchmarks check or report.
    m_partners = m_db->scalar(QStringLiteral("SELECT count(*) FROM customer_wldw WHERE pro=?"),
                              {QStringLiteral("det")})
                     .toLongLong();

    // Fixes the program clock to the afternoon of the books' last day, so date-dependent reports
    // see the same today on every run.
    AppClock::fix(QDateTime(VoucherBooks::today(), QTime(15, 30)));
}

QString ReportStage::copyBooks(const QString &home, const VoucherBooks::Facts &facts) {
    // The folder is created with its own data.dat, which is then replaced by the cached file.
    if (const DataFolder::Result made = DataFolder::create(home, Config(home)); !made.ok())
        return made.message;
    const QString file = QDir(home).filePath(QStringLiteral("data/data.dat"));
    // Removed first because QFile::copy does not overwrite an existing file.
    if (!QFile::remove(file) || !QFile::copy(facts.file, file))
        return QStringLiteral("cannot copy the cached books");
    return {};
}

QString ReportStage::Span::label() const {
    // Reads as the ISO start and end joined by two dots, followed by the row count in brackets.
    return start.toString(Qt::ISODate) + QStringLiteral("..") + end.toString(Qt::ISODate) +
           QStringLiteral(" (%1 rows)").arg(rows);
}

bool ReportStage::ready(benchmark::State &state, Engine engine) {
    ReportStage &s = instance(engine);
    // Every benchmark that asks for a failed stage is skipped with the same text.
    if (!s.m_error.isEmpty()) {
        state.SkipWithError(s.m_error.toStdString().c_str());
        return false;
    }
    state.counters["book_rows"] = static_cast<double>(s.m_facts.rows);
    state.counters["book_MB"] = static_cast<double>(s.m_facts.bytes) / (1024.0 * 1024.0);
    // generate_s appears only when the facts mark the books as generated.
    if (s.m_facts.generated)
        state.counters["generate_s"] = s.m_facts.seconds;
    return true;
}

} // namespace ledgora::bench
