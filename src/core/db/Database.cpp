#include "Database.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "platform/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>

namespace ledgora {

const QString Database::WrongKeyMessage =
    QStringLiteral("数据文件无法打开：文件已损坏，或数据库密钥不正确。");

QString Database::damagedMessage(const QString &path) {
    return QStringLiteral("数据文件%1已损坏，或不是本程序的数据文件。请恢复备份数据或者请求技术支持协助。")
        .arg(QFileInfo(path).fileName());
}

QString Database::readOnlyMessage(const QString &path) {
    return QStringLiteral("数据文件%1是只读的，无法使用帐套。请检查该文件及其所在文件夹的权限。")
        .arg(QFileInfo(path).fileName());
}

namespace {

// The owner's write bit counts as well as the access check, so books marked read-only stay
// untouched even for a user (root) whom the system would let write them.
bool writable(const QFileInfo &info) {
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

// Books are always encrypted: a file too short for one page or with a plain engine header is not ours.
bool looksLikeBooks(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the engine reports what it cannot read
    static const QByteArray plainHeader("SQLite format 3", 16);
    const QByteArray head = file.read(512);
    return head.size() == 512 && !head.startsWith(plainHeader);
}

bool isDamaged(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

} // namespace

Database::Database(const QString &path, const QByteArray &key, Mode mode) : m_path(path) {
    const QFileInfo info(path);
    if (mode == Mode::OpenExisting) {
        if (!info.exists())
            throw DbError(QStringLiteral("数据文件不存在：%1").arg(path));
        if (!info.isFile() || !looksLikeBooks(path))
            throw DbError(damagedMessage(path), SQLITE_NOTADB);
        if (!writable(info) || !writable(QFileInfo(info.absolutePath())))
            throw DbError(readOnlyMessage(path), SQLITE_READONLY);
    } else if (!info.exists() && !PrivateFiles::makeFile(path)) {
        throw DbError(QStringLiteral("无法创建数据文件%1，请检查所在文件夹的权限。").arg(path),
                      SQLITE_CANTOPEN);
    }
    const QStringList sideFiles = {path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    QStringList ours;
    for (const QString &side : sideFiles)
        if (!QFileInfo::exists(side))
            ours << side;
    // Whatever goes wrong before the books are open leaves no journal files of this attempt behind.
    auto fail = [&](const DbError &error) {
        sqlite3_close(m_db);
        m_db = nullptr;
        for (const QString &side : ours)
            QFile::remove(side);
        throw error;
    };

    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = QFile::encodeName(path);
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString engine =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        fail(DbError(
            QStringLiteral("无法打开数据文件%1，请检查该文件及其所在文件夹的权限。").arg(info.fileName()), rc,
            engine));
    }
    if (sqlite3_db_readonly(m_db, "main") == 1)
        fail(DbError(readOnlyMessage(path), SQLITE_READONLY));
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    rc = sqlite3_key(m_db, key.constData(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK)
        fail(DbError(WrongKeyMessage, rc));
    try {
        execScript(QStringLiteral("PRAGMA cipher_page_size = 4096;"));
        // The first real read decrypts page 1: a wrong key or a damaged file fails here.
        Statement check(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        check.next();
    } catch (const DbError &e) {
        // Page 1 that does not decrypt is a wrong key as much as a damaged file; anything else is damage.
        if ((e.code() & 0xff) == SQLITE_NOTADB)
            fail(DbError(WrongKeyMessage, e.code(), e.detail()));
        fail(e);
    }
    try {
        // A larger page cache keeps decrypted ledger pages for the reports that read them again and again.
        execScript(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
                                  "PRAGMA foreign_keys = ON; "
                                  "PRAGMA cache_size = -32768;"));
    } catch (const DbError &e) {
        fail(e);
    }
}

Database::~Database() {
    if (!m_db)
        return;
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void Database::raise(int rc, const QString &context) const {
    const QString engine = QString::fromUtf8(sqlite3_errmsg(m_db));
    const QString detail = context.isEmpty() ? engine : engine + QStringLiteral("\n") + context;
    if (isDamaged(rc))
        throw DbError(damagedMessage(m_path), rc, detail);
    if ((rc & 0xff) == SQLITE_READONLY)
        throw DbError(readOnlyMessage(m_path), rc, detail);
    throw DbError(engine, rc, detail);
}

void Database::checkInjectedFailure(const QString &sql) {
    if (m_failCountdown <= 0)
        return;
    if (--m_failCountdown == 0)
        throw DbError(QStringLiteral("injected failure"), SQLITE_IOERR, sql);
}

int Database::exec(const QString &sql, const QVariantList &params) {
    Statement st(*this, sql);
    st.bindAll(params);
    st.exec();
    return sqlite3_changes(m_db);
}

void Database::execScript(const QString &sql) {
    checkInjectedFailure(sql);
    char *err = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        sqlite3_free(err);
        raise(rc, sql);
    }
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) {
    Statement st(*this, sql);
    st.bindAll(params);
    return st.next() ? st.value(0) : QVariant();
}

std::vector<QVariantMap> Database::rows(const QString &sql, const QVariantList &params) {
    Statement st(*this, sql);
    st.bindAll(params);
    std::vector<QVariantMap> out;
    while (st.next())
        out.push_back(st.row());
    return out;
}

Statement Database::prepare(const QString &sql) {
    return Statement(*this, sql);
}

qint64 Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

bool Database::tableExists(const QString &name) {
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"), {name})
               .toInt() > 0;
}

QStringList Database::columns(const QString &table) {
    QStringList out;
    Statement st(*this, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (st.next())
        out << st.text(QStringLiteral("name"));
    return out;
}

QStringList Database::tables() {
    QStringList out;
    Statement st(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                       "'sqlite_%' ORDER BY name"));
    while (st.next())
        out << st.text(0);
    return out;
}

void Database::checkpoint() {
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raise(rc, QStringLiteral("checkpoint"));
}

int Database::userVersion() {
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void Database::setUserVersion(int version) {
    execScript(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

QString Database::quoteIdentifier(const QString &name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace ledgora
