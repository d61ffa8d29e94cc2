#include "Database.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

namespace ledgora {

const QString Database::WrongKeyMessage =
    QStringLiteral("数据文件无法打开：文件已损坏，或数据库密钥不正确。");

Database::Database(const QString &path, const QByteArray &key, Mode mode) : m_path(path) {
    if (mode == Mode::OpenExisting && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("数据文件不存在：%1").arg(path));
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(QStringLiteral("无法打开数据文件 %1：%2").arg(path, msg), rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    rc = sqlite3_key(m_db, key.constData(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(WrongKeyMessage, rc);
    }
    try {
        execScript(QStringLiteral("PRAGMA cipher_page_size = 4096;"));
        // The first real read decrypts page 1: a wrong key or a damaged file fails here.
        Statement check(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        check.next();
    } catch (const DbError &e) {
        sqlite3_close(m_db);
        m_db = nullptr;
        if (e.code() == SQLITE_NOTADB || (e.code() & 0xff) == SQLITE_NOTADB)
            throw DbError(WrongKeyMessage, e.code());
        throw;
    }
    // A larger page cache keeps decrypted ledger pages for the reports that read them again and again.
    execScript(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
                              "PRAGMA foreign_keys = ON; "
                              "PRAGMA cache_size = -32768;"));
}

Database::~Database() {
    if (!m_db)
        return;
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void Database::raise(int rc, const QString &context) const {
    QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (!context.isEmpty())
        msg += QStringLiteral("\n") + context;
    throw DbError(msg, rc);
}

void Database::checkInjectedFailure(const QString &sql) {
    if (m_failCountdown <= 0)
        return;
    if (--m_failCountdown == 0)
        throw DbError(QStringLiteral("injected failure: %1").arg(sql), SQLITE_IOERR);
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
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_free(err);
        throw DbError(msg, rc);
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
