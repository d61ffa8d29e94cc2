/*
 * Holds a program folder's books for this process. File books take open-file-description locks on
 * `books.lock` through fcntl, a read lock for sharing and a write lock for holding them alone;
 * server books pass every step to a ServerSeat made from the folder's configuration. m_state
 * records what is held, and the file or the seat is opened lazily by ensureOpen() on first use.
 */
#include "BooksLock.h"

#include "ServerSeat.h"
#include "db/EngineFactory.h"
#include "platform/Config.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ledgora {

const QString BooksLock::FileName = QStringLiteral("books.lock");
const QString BooksLock::InUseMessage =
    QStringLiteral("其他程序正在使用帐套，请先关闭其他程序再进行此操作。");
const QString BooksLock::BusyMessage = QStringLiteral("帐套正在进行数据恢复或系统重建，请稍后再打开。");

BooksLock::BooksLock(const QString &home) : m_home(home) {
    const Config config(home);
    m_onServer = EngineFactory::onServer(config);
}

BooksLock::~BooksLock() {
    // Closing the descriptor also drops any lock taken through it.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool BooksLock::ensureOpen() {
    if (m_onServer) {
        if (!m_seat) {
            const Config config(m_home);
            m_seat = std::make_unique<ServerSeat>(config.databaseUrl(), config.databasePassword());
        }
        return true;
    }
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(QDir(m_home).filePath(FileName));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Created when missing and readable only by its owner; a failure here makes every later lock
    // attempt false.
    return m_fd >= 0;
}

bool BooksLock::set(short type) {
    if (!ensureOpen())
        return false;
    struct flock request = {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    // F_OFD_SETLK never blocks, so only an interrupted call is tried again.
    for (;;) {
        if (::fcntl(m_fd, F_OFD_SETLK, &request) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool BooksLock::share(int waitMs) {
    if (held())
        return true;
    if (m_onServer) {
        ensureOpen();
        if (!m_seat->share(waitMs))
            return false;
        m_state = State::Shared;
        return true;
    }
    // Polls every 50 ms until `waitMs` runs out: with the default 5000 ms that is about 100 tries
    // before giving up.
    QElapsedTimer waited;
    waited.start();
    while (!set(F_RDLCK)) {
        // A lock file that could not be opened fails at once instead of waiting.
        if (m_fd < 0 || waited.elapsed() >= waitMs)
            return false;
        QThread::msleep(50);
    }
    m_state = State::Shared;
    return true;
}

bool BooksLock::takeAlone() {
    if (alone())
        return true;
    if (m_onServer) {
        ensureOpen();
        if (!m_seat->takeAlone())
            return false;
        m_state = State::Alone;
        return true;
    }
    // A conversion that fails leaves the shared lock in place.
    if (!set(F_WRLCK))
        return false;
    m_state = State::Alone;
    return true;
}

void BooksLock::shareAgain() {
    if (!alone())
        return;
    if (m_seat) {
        m_seat->shareAgain();
        m_state = State::Shared;
    } else if (set(F_RDLCK)) {
        m_state = State::Shared;
    }
}

void BooksLock::release() {
    if (m_seat)
        m_seat->release();
    else if (held())
        set(F_UNLCK);
    // The state is cleared whether or not there was anything to unlock.
    m_state = State::None;
}

} // namespace ledgora
