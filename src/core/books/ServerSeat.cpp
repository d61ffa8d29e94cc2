/*
 * Keeps one program's seat at server books on a connection of its own. share takes a shared
 * advisory lock, retrying every 50 ms until a deadline; takeAlone adds an exclusive hold on the
 * same key; shareAgain drops only that exclusive hold; release drops every advisory lock of the
 * connection. sitDown records who sits in customer_seats, and seats joins that table onto the lock
 * holders read from pg_locks, so a holder without a row still appears. listen subscribes the
 * connection to the notify channel and turns other connections' announcements into the committed
 * or replaced signals.
 */
#include "ServerSeat.h"

#include "db/Database.h"
#include "db/postgres/PostgresDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>

namespace ledgora {

namespace {

// The seat's advisory lock: the two-number form, apart from the single-number key of the write lock.
constexpr auto SeatKey = "1818584167, 2";

// Every connection holding a seat on the books' database now.
const QString Holders = QStringLiteral(
    "SELECT pid FROM pg_catalog.pg_locks WHERE locktype = 'advisory' AND granted "
    "AND database = (SELECT oid FROM pg_catalog.pg_database WHERE datname = current_database()) "
    "AND classid = 1818584167 AND objid = 2 AND objsubid = 2");

// Checked before every use: without it sitDown writes nothing and seats lists the holders without
// names.
const QString SeatsTable = QStringLiteral("customer_seats");

} // namespace

// The raw engine pointer is taken before the unique_ptr moves into the Database, so it stays a
// non-owning pointer that lives exactly as long as m_db.
ServerSeat::ServerSeat(const QString &url, const QString &password) {
    auto engine = std::make_unique<PostgresDatabase>(url, password);
    m_engine = engine.get();
    m_db = std::make_unique<Database>(std::move(engine));
}

ServerSeat::~ServerSeat() {
    // Given up before the connection closes: the server ends a closed connection's process a moment later.
    release();
}

// Builds for example "SELECT pg_try_advisory_lock(<SeatKey>)". The function name is pasted into
// the SQL text, so the callers here pass fixed names only.
bool ServerSeat::lockCall(const char *function) {
    return m_db->scalar(QStringLiteral("SELECT %1(%2)").arg(QLatin1String(function), QLatin1String(SeatKey)))
        .toBool();
}

// The m_shared guard stops a second call from stacking another shared hold on the connection.
// Example with waitMs 120: tries at about 0, 50, 100 and 150 ms, then gives up. With waitMs 0
// there is exactly one try.
bool ServerSeat::share(int waitMs) {
    if (m_shared)
        return true;
    QElapsedTimer waited;
    waited.start();
    while (!lockCall("pg_try_advisory_lock_shared")) {
        if (waited.elapsed() >= waitMs)
            return false;
        QThread::msleep(50);
    }
    m_shared = true;
    // Set only when the seat is first taken; sitDown writes this time, so a sitDown before share
    // writes an invalid time.
    m_since = QDateTime::currentDateTime();
    return true;
}

bool ServerSeat::takeAlone() {
    if (m_alone)
        return true;
    // The seat's own shared hold does not stand in the way; any other program's does.
    m_alone = lockCall("pg_try_advisory_lock");
    return m_alone;
}

void ServerSeat::shareAgain() {
    if (!m_alone)
        return;
    try {
        // Drops one exclusive hold and leaves the shared one in place. A failed call still counts
        // as released.
        lockCall("pg_advisory_unlock");
    } catch (const DbError &) {
        // A connection that is gone holds nothing any more.
    }
    m_alone = false;
}

void ServerSeat::release() {
    if (m_shared || m_alone) {
        try {
            // Drops the shared and exclusive holds, including stacked ones, in one call. The flags
            // below are cleared even when the call threw.
            m_db->scalar(QStringLiteral("SELECT pg_advisory_unlock_all()"));
        } catch (const DbError &) {
            // A connection that is gone holds nothing any more.
        }
    }
    m_shared = false;
    m_alone = false;
}

void ServerSeat::sitDown(const QString &user) {
    try {
        // Without the table this returns quietly, so nothing is written and nothing is thrown.
        if (!m_db->tableExists(SeatsTable))
            return;
        // Rows of programs that left without clearing theirs go as well.
        m_db->exec(
            QStringLiteral("DELETE FROM customer_seats WHERE pid = pg_backend_pid() OR pid NOT IN (%1)")
                .arg(Holders));
        // The row is keyed by this connection's server process, which lets seats join it to
        // pg_locks.pid. since is stored as ISO text, and seats parses it back with Qt::ISODate.
        m_db->exec(QStringLiteral("INSERT INTO customer_seats(pid, username, computer, since) "
                                  "VALUES (pg_backend_pid(), ?, ?, ?)"),
                   {user, QSysInfo::machineHostName(), m_since.toString(Qt::ISODate)});
    } catch (const DbError &) {
    }
}

std::vector<ServerSeat::Seat> ServerSeat::seats(bool includeSelf) {
    const bool named = m_db->tableExists(SeatsTable);
    // The LEFT JOIN keeps holders that have no row. Their since is NULL and sorts after the dated
    // rows, ordered by pid.
    const QString sql =
        named ? QStringLiteral("SELECT h.pid, s.username, s.computer, s.since FROM (%1) h "
                               "LEFT JOIN customer_seats s ON s.pid = h.pid ORDER BY s.since, h.pid")
              : QStringLiteral("SELECT h.pid, NULL, NULL, NULL FROM (%1) h ORDER BY h.pid");
    Statement st = m_db->prepare(sql.arg(Holders));
    const qint64 self = m_engine->serverProcess();
    std::vector<Seat> out;
    while (st.next()) {
        Seat seat{st.integer(0), st.text(1), st.text(2), QDateTime::fromString(st.text(3), Qt::ISODate)};
        // This program's own entry goes to the front whatever its since, so all() always starts
        // with it. others() drops it.
        if (seat.process == self) {
            if (includeSelf)
                out.insert(out.begin(), std::move(seat));
        } else {
            out.push_back(std::move(seat));
        }
    }
    return out;
}

std::vector<ServerSeat::Seat> ServerSeat::others() {
    return seats(false);
}

std::vector<ServerSeat::Seat> ServerSeat::all() {
    return seats(true);
}

void ServerSeat::listen(qint64 ownWriter) {
    // Every writer process passed in stays in the list for good, including ones passed after
    // listening began, so late announcements from an earlier connection are still skipped.
    if (!m_ownWriters.contains(ownWriter))
        m_ownWriters.append(ownWriter);
    // Without an event loop (a program that ends after one command) nobody would read what comes.
    if (m_notifier || !QCoreApplication::instance())
        return;
    // Reached only once, on the first call made with an application object. Later calls only add
    // to m_ownWriters.
    m_db->execScript(QStringLiteral("LISTEN ") + PostgresDatabase::NotifyChannel);
    m_notifier = std::make_unique<QSocketNotifier>(m_engine->socket(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ServerSeat::readNotifications);
}

// A foreign "replaced" in a batch wins: committed is not emitted for that batch. Table names are
// deduplicated in order of first appearance; for example, payloads "a,b" and "b,c" give
// committed({a,b,c}).
void ServerSeat::readNotifications() {
    bool replacedBooks = false;
    QStringList tables;
    for (const PostgresDatabase::Notification &n : m_engine->takeNotifications()) {
        if (m_ownWriters.contains(n.sender) || n.channel != PostgresDatabase::NotifyChannel)
            continue;
        if (n.payload == PostgresDatabase::ReplacedPayload) {
            replacedBooks = true;
            continue;
        }
        for (const QString &table : n.payload.split(u',', Qt::SkipEmptyParts))
            if (!tables.contains(table))
                tables << table;
    }
    if (replacedBooks)
        emit replaced();
    else if (!tables.isEmpty())
        emit committed(tables);
}

// A seat without a user or computer gets a placeholder text. since is shown as month, day, hour
// and minute when valid and omitted otherwise. Seats are joined with a full-width semicolon.
QString ServerSeat::inUseText(const std::vector<Seat> &others) {
    QStringList named;
    for (const Seat &seat : others) {
        const QString who = seat.user.isEmpty() ? QStringLiteral("（尚未登录）") : seat.user;
        const QString where = seat.computer.isEmpty() ? QStringLiteral("未知计算机") : seat.computer;
        named << (seat.since.isValid()
                      ? QStringLiteral("%1（%2，%3起）")
                            .arg(who, where, seat.since.toString(QStringLiteral("MM-dd HH:mm")))
                      : QStringLiteral("%1（%2）").arg(who, where));
    }
    return QStringLiteral("以下用户正在使用帐套：%1。请他们先退出程序，再进行此操作。")
        .arg(named.join(QStringLiteral("；")));
}

} // namespace ledgora
