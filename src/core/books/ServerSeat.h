#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace ledgora {

class Database;
class PostgresDatabase;

// One program's place at server books, on a connection of its own:
// - it holds the seat, a shared advisory lock that every program working on the books holds; an operation
//   that needs the books alone takes the lock exclusively, which only succeeds while no other program holds
//   it, and a program cannot take its seat while one is held alone;
// - it writes who works there into `customer_seats` (the server process, the user, the computer, since
//   when), so that the others can be named;
// - it listens for what the other programs commit and tells it on.
class ServerSeat : public QObject {
    Q_OBJECT
public:
    struct Seat {
        qint64 process = 0; // the seat connection's server process
        QString user;       // "name(number)", empty before the login
        QString computer;
        QDateTime since;
    };

    // Connects to the books' database. Throws DbError.
    ServerSeat(const QString &url, const QString &password);
    ~ServerSeat() override;

    // Takes the seat, waiting up to `waitMs` while another program holds the books alone.
    bool share(int waitMs);
    // Holds the books alone; false while any other program holds its seat.
    bool takeAlone();
    void shareAgain();
    void release();

    // Writes this program's seat (the computer, since now; the user when given). Never throws: who is
    // working is information, the seat itself is the lock.
    void sitDown(const QString &user = QString());
    // The programs holding their seat now, this one left out; the ones that wrote no seat row are listed
    // without a user and computer. Throws DbError.
    std::vector<Seat> others();
    // The same with this program first.
    std::vector<Seat> all();

    // From now on tells `committed` and `replaced` of what other connections announce; announcements of
    // the connection whose server process is `ownWriter` (this program's own writes) are left out, also
    // those of the connections it wrote through before (they may still arrive after a reopen).
    void listen(qint64 ownWriter);

    // The refusal of an operation that needs the books alone while `others` work on them.
    static QString inUseText(const std::vector<Seat> &others);

signals:
    void committed(const QStringList &tables);
    void replaced();

private:
    bool lockCall(const char *function);
    void readNotifications();
    std::vector<Seat> seats(bool includeSelf);

    std::unique_ptr<Database> m_db;
    PostgresDatabase *m_engine = nullptr; // m_db's
    QDateTime m_since;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<qint64> m_ownWriters;
    bool m_shared = false;
    bool m_alone = false;
};

} // namespace ledgora
