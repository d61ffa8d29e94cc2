#include "Books.h"

#include "db/BooksLayout.h"

#include <QDir>

namespace ledgora {

Books::Books(QObject *parent) : QObject(parent) {}

Books::~Books() = default;

void Books::open(const QString &home, const Config &config) {
    openWith(home, config.databaseKey());
    m_config = config;
}

void Books::hold(const QString &home) {
    if (holds(home))
        return;
    auto lock = std::make_unique<BooksLock>(home);
    if (!lock->share())
        throw DbError(BooksLock::BusyMessage);
    m_lock = std::move(lock);
    m_home = home;
    m_config = Config(home);
}

bool Books::othersHold() const {
    AloneUse probe(lock());
    return !probe.ok();
}

BooksLock &Books::lock() const {
    Q_ASSERT(m_lock);
    return *m_lock;
}

void Books::openWith(const QString &home, const QByteArray &key) {
    close();
    hold(home);
    const QDir dir(home);
    auto main = std::make_unique<Database>(dir.filePath(QStringLiteral("data/data.dat")), key);
    QString notice = BooksLayout::upgrade(*main);
    auto side = std::make_unique<Database>(dir.filePath(QStringLiteral("data/sdata.dat")), key);
    m_home = home;
    m_key = key;
    m_main = std::move(main);
    m_side = std::move(side);
    m_main->onCommitted([this](const QStringList &tables) {
        const BookChanges what = changesOf(tables);
        if (what & BookChange::Partners)
            invalidatePartnerTree();
        emit changed(what);
    });
    m_layoutNotice = std::move(notice);
}

void Books::close() {
    if (!isOpen())
        return;
    emit aboutToClose();
    invalidatePartnerTree();
    m_side.reset();
    m_main.reset();
    m_layoutNotice.clear();
}

void Books::reopen() {
    openWith(QString(m_home), QByteArray(m_key));
    emit reopened();
}

void Books::compact() {
    db().checkpoint();
    db().exec(QStringLiteral("VACUUM"));
    db().checkpoint();
}

Database &Books::db() const {
    Q_ASSERT(m_main);
    return *m_main;
}

Database &Books::side() const {
    Q_ASSERT(m_side);
    return *m_side;
}

const PartnerGroupTree::Node &Books::partnerTree() {
    if (!m_partnerTree)
        m_partnerTree = PartnerGroupTree::load(db());
    return *m_partnerTree;
}

void Books::invalidatePartnerTree() {
    m_partnerTree.reset();
    ++m_partnerTreeCount;
}

} // namespace ledgora
