#include "SqlCipherDatabase.h"

#include "SqlCipherStatement.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "platform/PrivateFiles.h"

// Defined before the include so the header declares sqlite3_key.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace ledgora {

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
    // Sixteen bytes: the fifteen letters and the zero byte that ends the header of a plain
    // database.
    static const QByteArray plainHeader("SQLite format 3", 16);
    const QByteArray head = file.read(512);
    // A file shorter than 512 bytes, an empty one included, is refused.
    return head.size() == 512 && !head.startsWith(plainHeader);
}

bool isDamaged(int code) {
    // Extended codes are reduced to their primary code before comparing.
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

DbError::Kind kindOf(int code) {
    // Only a unique violation gets its own kind; a foreign-key or other constraint failure is
    // Other.
    return code == SQLITE_CONSTRAINT_UNIQUE ? DbError::Kind::UniqueViolation : DbError::Kind::Other;
}

} // namespace

SqlCipherDatabase::SqlCipherDatabase(const QString &path, const QByteArray &key, bool create) : m_path(path) {
    const QFileInfo info(path);
    if (!create) {
        if (!info.exists())
            throw DbError(QStringLiteral("数据文件不存在：%1").arg(path));
        if (!info.isFile() || !looksLikeBooks(path))
            throw DbError(Database::damagedMessage(path), SQLITE_NOTADB);
        // The folder must be writable as well, since the -wal and -shm files are made beside the
        // books.
        if (!writable(info) || !writable(QFileInfo(info.absolutePath())))
            throw DbError(Database::readOnlyMessage(path), SQLITE_READONLY);
    } else if (!info.exists() && !PrivateFiles::makeFile(path)) {
        throw DbError(QStringLiteral("无法创建数据文件%1，请检查所在文件夹的权限。").arg(path),
                      SQLITE_CANTOPEN);
    }
    // Only side files absent now are recorded, so a failure removes what this attempt made and
    // nothing older.
    const QStringList sideFiles = {path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    QStringList ours;
    for (const QString &side : sideFiles)
        if (!QFileInfo::exists(side))
            ours << side;
    try {
        open(key, create);
    } catch (const DbError &) {
        // Whatever goes wrong before the books are open leaves no journal files of this attempt behind.
        sqlite3_close(m_db);
        m_db = nullptr;
        for (const QString &side : ours)
            QFile::remove(side);
        throw;
    }
}

void SqlCipherDatabase::open(const QByteArray &key, bool create) {
    // FULLMUTEX opens the connection in serialized mode; the file is created only when asked.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = QFile::encodeName(m_path);
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A null handle here means sqlite could not even allocate the connection.
        const QString engine =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        throw DbError(QStringLiteral("无法打开数据文件%1，请检查该文件及其所在文件夹的权限。")
                          .arg(QFileInfo(m_path).fileName()),
                      rc, engine);
    }
    // The file opened but only for reading, for example on a read-only mount.
    if (sqlite3_db_readonly(m_db, "main") == 1)
        throw DbError(Database::readOnlyMessage(m_path), SQLITE_READONLY);
    // Extended codes let kindOf tell SQLITE_CONSTRAINT_UNIQUE from other constraint failures.
    sqlite3_extended_result_codes(m_db, 1);
    // A locked file is retried for up to 5000 ms before SQLITE_BUSY reaches raise.
    sqlite3_busy_timeout(m_db, 5000);
    // The key must be set before anything reads a page.
    rc = sqlite3_key(m_db, key.constData(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK)
        throw DbError(Database::WrongKeyMessage, rc);
    try {
        // The page size is set before the first read so page 1 is decrypted with it.
        execScript(QStringLiteral("PRAGMA cipher_page_size = 4096;"));
        // The first real read decrypts page 1: a wrong key or a damaged file fails here.
        SqlCipherStatement check(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        check.step();
    } catch (const DbError &e) {
        // Page 1 that does not decrypt is a wrong key as much as a damaged file; anything else is damage.
        if ((e.code() & 0xff) == SQLITE_NOTADB)
            throw DbError(Database::WrongKeyMessage, e.code(), e.detail());
        throw;
    }
    // A larger page cache keeps decrypted ledger pages for the reports that read them again and again.
    execScript(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
                              "PRAGMA foreign_keys = ON; "
                              "PRAGMA cache_size = -32768;"));
}

SqlCipherDatabase::~SqlCipherDatabase() {
    // A constructor that threw leaves no handle to close.
    if (!m_db)
        return;
    // Truncating the log leaves an empty -wal file; sqlite3_close_v2 defers the close while
    // statements remain unfinalized.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

namespace {

// The program's words for an engine failure; the engine's own (English) words go to the detail only.
QString failureText(int rc) {
    // The primary code picks the message, so SQLITE_IOERR_WRITE reads as an I/O error; the default
    // shows the full code.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据文件正被另一个程序使用，请稍后再试。数据没有改动。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间不足，数据没有保存。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据文件时出错，数据没有保存。请检查磁盘。");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足，操作没有完成。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("数据与帐套中已有的记录冲突，没有保存。");
    default:
        return QStringLiteral("数据库操作失败（错误代码 %1），数据没有改动。请求技术支持协助。").arg(rc);
    }
}

} // namespace

void SqlCipherDatabase::raise(int rc, const QString &context) const {
    // The engine's text is read from the connection before anything else can replace it.
    const QString engine = QString::fromUtf8(sqlite3_errmsg(m_db));
    const QString detail = context.isEmpty() ? engine : engine + QStringLiteral("\n") + context;
    // Damage is checked first, then read-only, then the general messages.
    if (isDamaged(rc))
        throw DbError(Database::damagedMessage(m_path), rc, detail);
    if ((rc & 0xff) == SQLITE_READONLY)
        throw DbError(Database::readOnlyMessage(m_path), rc, detail);
    throw DbError(failureText(rc), rc, detail, kindOf(rc));
}

std::unique_ptr<StatementEngine> SqlCipherDatabase::prepare(const QString &sql) {
    return std::make_unique<SqlCipherStatement>(*this, sql);
}

void SqlCipherDatabase::execScript(const QString &sql) {
    char *err = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The error text is freed unread; raise takes the same text from sqlite3_errmsg.
        sqlite3_free(err);
        raise(rc, sql);
    }
}

int SqlCipherDatabase::changes() const {
    return sqlite3_changes(m_db);
}

qint64 SqlCipherDatabase::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

void SqlCipherDatabase::begin() {
    // IMMEDIATE takes the write lock at BEGIN, so a second writer waits there, within the busy
    // timeout, rather than failing partway through its transaction.
    execScript(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqlCipherDatabase::commit() {
    execScript(QStringLiteral("COMMIT"));
}

void SqlCipherDatabase::rollback() {
    execScript(QStringLiteral("ROLLBACK"));
}

bool SqlCipherDatabase::tableExists(const QString &name) {
    SqlCipherStatement st(*this,
                          QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"));
    st.bind(1, name);
    return st.step() && st.integer(0) > 0;
}

std::vector<TableColumn> SqlCipherDatabase::columns(const QString &table) {
    std::vector<TableColumn> out;
    SqlCipherStatement st(*this,
                          QStringLiteral("PRAGMA table_info(%1)").arg(Database::quoteIdentifier(table)));
    while (st.step())
        out.push_back({st.text(1), st.text(2)});
    return out;
}

QStringList SqlCipherDatabase::tables() {
    QStringList out;
    SqlCipherStatement st(*this,
                          QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT "
                                         "LIKE 'sqlite_%' ORDER BY name"));
    while (st.step())
        out << st.text(0);
    return out;
}

void SqlCipherDatabase::copyTable(const QString &from, const QString &to) {
    // CREATE TABLE AS copies rows, column names and declared types, but no keys, constraints or
    // indexes.
    execScript(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2")
                   .arg(Database::quoteIdentifier(to), Database::quoteIdentifier(from)));
}

QString SqlCipherDatabase::rowKey() const {
    return QStringLiteral("rowid");
}

void SqlCipherDatabase::checkpoint() {
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raise(rc, QStringLiteral("checkpoint"));
}

int SqlCipherDatabase::userVersion() {
    SqlCipherStatement st(*this, QStringLiteral("PRAGMA user_version"));
    // No row gives 0.
    return st.step() ? static_cast<int>(st.integer(0)) : 0;
}

void SqlCipherDatabase::setUserVersion(int version) {
    execScript(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void SqlCipherDatabase::watchRowWrites(RowWritten written) {
    m_rowWritten = std::move(written);
    // The unary + turns the capture-free lambda into the C function pointer sqlite needs, with
    // this as its context; an empty callback removes the hook.
    sqlite3_update_hook(
        m_db,
        m_rowWritten ? +[](void *self, int, const char *, const char *table, sqlite3_int64) {
            static_cast<SqlCipherDatabase *>(self)->m_rowWritten(QString::fromUtf8(table));
        }
                     : nullptr,
        this);
}

} // namespace ledgora
