/*
 * Opens, closes and reopens the books of a program folder and keeps what goes with them: the
 * BooksLock hold, the main database from EngineFactory, the side database on file books only, the
 * session and the cached partner tree. openWith() closes first, takes the hold, and assigns the
 * new databases to the members only once opening and upgrading both succeeded, so a throw leaves
 * the books closed. Commits heard from the main database, and on server books from the seat, are
 * turned into BookChanges by changesOf() and emitted as `changed`, dropping the partner tree first
 * when partners changed.
 */
#include "Books.h"

#include "db/BooksLayout.h"
#include "db/EngineFactory.h"

#include <QSysInfo>

#include <QDir>

namespace ledgora {

Books::Books(QObject *parent) : QObject(parent) {}

Books::~Books() = default;

const QString Books::ServerBooksText =
    QStringLiteral("帐套保存在数据库服务器上，本程序还不能对服务器上的帐套进行此操作。帐套没有改动。");

const QString Books::ReplacedText =
    QStringLiteral("其他用户已经恢复或重建了帐套，程序将自动关闭并且重新登陆。");

void Books::open(const QString &home, const Config &config) {
    openWith(home, config);
}

void Books::hold(const QString &home) {
    if (holds(home))
        return;
    // The new lock replaces the held one only after it shares, so a refusal leaves the previous
    // hold, if any, in place.
    auto lock = std::make_unique<BooksLock>(home);
    if (!lock->share())
        throw DbError(BooksLock::BusyMessage);
    m_lock = std::move(lock);
    m_home = home;
    m_config = Config(home);
}

bool Books::onServer() const {
    return m_main ? m_main->onServer() : EngineFactory::onServer(m_config);
}

bool Books::othersHold() const {
    if (ServerSeat *seat = lock().seat())
        return !seat->others().empty();
    // File books: a brief try at holding them alone; AloneUse puts back the previous hold when it
    // goes out of scope.
    AloneUse probe(lock());
    return !probe.ok();
}

QString Books::inUseText() const {
    if (ServerSeat *seat = m_lock ? m_lock->seat() : nullptr) {
        const std::vector<ServerSeat::Seat> others = seat->others();
        if (!others.empty())
            return ServerSeat::inUseText(others);
    }
    // Also the answer on server books when no other seat is listed.
    return BooksLock::InUseMessage;
}

std::vector<ServerSeat::Seat> Books::seats() const {
    if (ServerSeat *seat = m_lock ? m_lock->seat() : nullptr)
        return seat->all();
    // File books: one entry for this program, seat number 0, with this computer's host name and
    // the time the books were opened.
    return {{0, seatUser(), QSysInfo::machineHostName(), m_openedAt}};
}

QString Books::seatUser() const {
    return m_session.loggedIn() ? m_session.userCaption() : QString();
}

void Books::logIn(const UserRecord &user) {
    m_session.begin(user);
    if (ServerSeat *seat = m_lock ? m_lock->seat() : nullptr)
        seat->sitDown(seatUser());
}

void Books::sitDown() {
    ServerSeat *seat = m_lock ? m_lock->seat() : nullptr;
    // File books have no seat, so nothing below applies to them.
    if (!seat)
        return;
    seat->sitDown(seatUser());
    // Needs m_main, which openWith() sets before calling here.
    seat->listen(m_main->serverProcess());
    // Connected once for the seat's life: the books reopened keep the same seat.
    if (m_seatHeard == seat)
        return;
    m_seatHeard = seat;
    connect(seat, &ServerSeat::committed, this, [this](const QStringList &tables) {
        const BookChanges what = changesOf(tables);
        // Commits that map to no change, such as `customer_seats`, and commits arriving while the
        // books are closed are dropped.
        if (!what || !isOpen())
            return;
        if (what & BookChange::Partners)
            invalidatePartnerTree();
        emit changed(what);
    });
    connect(seat, &ServerSeat::replaced, this, &Books::replaced);
}

BooksLock &Books::lock() const {
    Q_ASSERT(m_lock);
    return *m_lock;
}

void Books::openWith(const QString &home, const Config &config) {
    // Closing first lets `aboutToClose` reach the users of the old databases before anything new
    // is opened.
    close();
    hold(home);
    const QDir dir(home);
    auto main = std::make_unique<Database>(
        EngineFactory::open(config, dir.filePath(QStringLiteral("data/data.dat"))));
    QString notice = BooksLayout::upgrade(*main);
    // The side database belongs to the file books; server books keep everything in their database.
    std::unique_ptr<Database> side;
    if (!main->onServer())
        side =
            std::make_unique<Database>(dir.filePath(QStringLiteral("data/sdata.dat")), config.databaseKey());
    m_home = home;
    m_config = config;
    m_main = std::move(main);
    m_side = std::move(side);
    m_main->onCommitted([this](const QStringList &tables) {
        const BookChanges what = changesOf(tables);
        if (what & BookChange::Partners)
            invalidatePartnerTree();
        emit changed(what);
    });
    // Set only after the opening succeeded, so a failed opening keeps no notice.
    m_layoutNotice = std::move(notice);
    m_openedAt = QDateTime::currentDateTime();
    sitDown();
}

void Books::close() {
    if (!isOpen())
        return;
    // Emitted while the databases still exist; the session and the hold are untouched.
    emit aboutToClose();
    invalidatePartnerTree();
    m_side.reset();
    m_main.reset();
    m_layoutNotice.clear();
}

void Books::reopen() {
    // Copies, because openWith() overwrites m_home and m_config while still reading its arguments.
    openWith(QString(m_home), Config(m_config));
    emit reopened();
}

void Books::compact() {
    // The server's own compaction; it runs beside the other programs' work.
    if (onServer()) {
        db().execScript(QStringLiteral("VACUUM ANALYZE"));
        return;
    }
    db().checkpoint();
    db().exec(QStringLiteral("VACUUM"));
    db().checkpoint();
}

Database &Books::db() const {
    Q_ASSERT(m_main);
    return *m_main;
}

Database &Books::side() const {
    // Only server books lack a side database, hence this text.
    if (!m_side)
        throw DbError(ServerBooksText);
    return *m_side;
}

const PartnerGroupTree::Node &Books::partnerTree() {
    if (!m_partnerTree)
        m_partnerTree = PartnerGroupTree::load(db());
    return *m_partnerTree;
}

void Books::invalidatePartnerTree() {
    m_partnerTree.reset();
    // Counted even when no tree had been built, so any tree widget filled earlier is seen as
    // stale.
    ++m_partnerTreeCount;
}

} // namespace ledgora
