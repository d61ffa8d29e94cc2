#pragma once

#include <QString>
#include <memory>

namespace ledgora {

class ServerSeat;

// Who holds the books of a program folder: every process that opens them holds a shared lock on the
// file `books.lock` beside data/ (never inside it, so that a restore swapping data/ keeps it); an
// operation that replaces or rewrites the books (restore, rebuild, year-end, maintenance) needs them
// alone and refuses while anyone else holds them. The locks are the system's open-file-description
// locks: they go with the process, also when it is killed, and two holders in one process count as two.
// For books on a database server the folder's configuration names, the hold is a seat on the server
// instead (ServerSeat): every program on any computer holds one, and holding the books alone needs all the
// others gone.
class BooksLock {
public:
    static const QString FileName;
    // The refusal of an operation that needs the books alone.
    static const QString InUseMessage;
    // Why books held alone elsewhere (a restore or rebuild under way) cannot be opened now.
    static const QString BusyMessage;

    explicit BooksLock(const QString &home);
    ~BooksLock();
    BooksLock(const BooksLock &) = delete;
    BooksLock &operator=(const BooksLock &) = delete;

    // Holds the books together with others, waiting up to `waitMs` while someone holds them alone.
    bool share(int waitMs = 5000);
    // Holds them alone when no one else holds them; on false what was held before is still held.
    bool takeAlone();
    // From alone back to shared.
    void shareAgain();
    void release();

    bool held() const { return m_state != State::None; }
    bool alone() const { return m_state == State::Alone; }
    const QString &home() const { return m_home; }
    // The seat on server books, once held; null for file books.
    ServerSeat *seat() const { return m_seat.get(); }

private:
    enum class State { None, Shared, Alone };
    bool ensureOpen();
    // Never waits: a conflicting lock makes it false at once.
    bool set(short type);

    QString m_home;
    std::unique_ptr<ServerSeat> m_seat;
    bool m_onServer = false;
    int m_fd = -1;
    State m_state = State::None;
};

// Holds the books alone for a scope, going back to what was held before at its end.
class AloneUse {
public:
    explicit AloneUse(BooksLock &lock) : m_lock(lock) {
        if (lock.alone()) {
            m_ok = true;
            return;
        }
        m_after = lock.held() ? After::Share : After::Release;
        m_ok = lock.takeAlone();
    }
    ~AloneUse() {
        if (!m_ok || m_after == After::Keep)
            return;
        if (m_after == After::Share)
            m_lock.shareAgain();
        else
            m_lock.release();
    }
    AloneUse(const AloneUse &) = delete;
    AloneUse &operator=(const AloneUse &) = delete;
    bool ok() const { return m_ok; }
    // Keeps the books held alone past the scope (the process is about to end, or hands them on).
    void keep() { m_after = After::Keep; }

private:
    enum class After { Keep, Share, Release };
    BooksLock &m_lock;
    After m_after = After::Keep;
    bool m_ok = false;
};

} // namespace ledgora
