/*
 * Runs the books on a PostgreSQL server through libpq. It connects with a masked address and
 * remembers passwords, so that every error detail is scrubbed. Statements are prepared once per
 * SQL text and parameter types and are cached under generated names. A transaction takes an
 * advisory write lock at BEGIN. Table change announcements are queued and sent with pg_notify in
 * the same round trip as COMMIT, so other connections hear of them only when the changes become
 * visible. Server SQLSTATE codes are turned into user texts and DbError kinds, with lost
 * connections kept apart so that the caller can reconnect.
 */
#include "PostgresDatabase.h"

#include "PostgresLayout.h"
#include "PostgresSql.h"
#include "PostgresStatement.h"
#include "db/Database.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QUrl>

namespace ledgora {

const QString PostgresDatabase::NotifyChannel = QStringLiteral("ledgora_books");
const QString PostgresDatabase::ReplacedPayload = QStringLiteral("!replaced");
const QString PostgresDatabase::CannotConnectText =
    QStringLiteral("无法连接帐套所在的数据库服务器（%1）。请检查帐套地址、网络和数据库服务器。");
const QString PostgresDatabase::LoginRefusedText =
    QStringLiteral("数据库服务器拒绝了登录（%1）。请检查用户名、密码和数据库名。");
const QString PostgresDatabase::PasswordMissingText =
    QStringLiteral("登录数据库服务器（%1）需要密码，但没有设置密码。");
const QString PostgresDatabase::ConnectionLostText =
    QStringLiteral("与数据库服务器的连接已中断，操作没有完成。请检查网络和数据库服务器后再试。");
const QString PostgresDatabase::DeadlockText =
    QStringLiteral("其他用户正在同时修改帐套，操作没有完成，数据没有改动。请再试一次。");
const QString PostgresDatabase::ConcurrentUpdateText =
    QStringLiteral("数据已被其他用户同时修改，操作没有完成，数据没有改动。请再试一次。");
const QString PostgresDatabase::DuplicateText = QStringLiteral("数据与帐套中已有的记录冲突，没有保存。");
const QString PostgresDatabase::LockTimeoutText =
    QStringLiteral("帐套正被其他用户修改，请稍后再试。数据没有改动。");

namespace {

// The books' write lock: one advisory key, held by a writing transaction until it ends. Advisory locks
// belong to their database, so books in other databases of the same server do not share it.
const QByteArray WriteLockKey = QByteArray::number(Q_INT64_C(0x6C6564676F7261));
// How long begin() waits for another writer before it gives up.
const QByteArray WriteLockWait = QByteArrayLiteral("30s");

const QString BadUrlText = QStringLiteral("帐套地址不是有效的数据库连接字符串（%1）。");
const QString FailedInsideText = QStringLiteral("操作中途失败，数据没有保存。");

struct Meaning {
    QString text;
    DbError::Kind kind = DbError::Kind::Other;
};

// Class 23 covers integrity violations. Only 23505, a unique violation, gets its own kind; other
// constraint failures share the duplicate text with Kind::Other.
Meaning meaningOf(const QByteArray &state) {
    if (state == "23505")
        return {PostgresDatabase::DuplicateText, DbError::Kind::UniqueViolation};
    if (state.startsWith("23"))
        return {PostgresDatabase::DuplicateText};
    if (state == "40P01")
        return {PostgresDatabase::DeadlockText, DbError::Kind::Deadlock};
    if (state == "40001")
        return {PostgresDatabase::ConcurrentUpdateText, DbError::Kind::SerializationFailure};
    if (state == "55P03")
        return {PostgresDatabase::LockTimeoutText};
    if (state == "25P02")
        return {FailedInsideText};
    if (state == "53100")
        return {QStringLiteral("数据库服务器磁盘空间不足，数据没有保存。")};
    if (state == "53200")
        return {QStringLiteral("数据库服务器内存不足，操作没有完成。")};
    if (state == "53300")
        return {QStringLiteral("数据库服务器的连接数已满，请稍后再试。")};
    if (state == "42501")
        return {QStringLiteral("数据库用户没有操作帐套的权限，操作没有完成，数据没有改动。")};
    if (state == "25006")
        return {QStringLiteral("数据库服务器只允许读取，数据没有保存。")};
    if (state == "57014")
        return {QStringLiteral("操作被数据库服务器取消，数据没有改动。")};
    return {QStringLiteral("数据库操作失败（错误代码 %1），数据没有改动。请求技术支持协助。")
                .arg(QString::fromLatin1(state.isEmpty() ? QByteArrayLiteral("?") : state))};
}

bool meansLostConnection(const QByteArray &state) {
    // Class 08 covers connection exceptions, and 57P01 to 57P03 are server shutdown or startup
    // states. All of them mean the session is gone, not that the statement was wrong.
    return state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

PostgresDatabase::Parameter textParameter(const QString &value) {
    // The value is sent as UTF-8 text in text format and is never NULL.
    return {value.toUtf8(), false, false};
}

} // namespace

void PostgresDatabase::ResultDeleter::operator()(pg_result *result) const {
    PQclear(result);
}

// Each character minus '0' fills six bits, the first at the bottom. For example, "08001" gives
// 8<<6 plus 1<<24, which is 16777728. An empty state gives 0.
int PostgresDatabase::stateCode(const QByteArray &sqlState) {
    // Six bits a character, as the server itself packs them.
    int code = 0;
    for (int i = 0; i < 5 && i < sqlState.size(); ++i)
        code |= ((sqlState[i] - '0') & 0x3F) << (6 * i);
    return code;
}

// This reverses stateCode, always producing five characters. Code 0 comes back as "00000".
QByteArray PostgresDatabase::sqlState(int code) {
    QByteArray out;
    for (int i = 0; i < 5; ++i)
        out += static_cast<char>(((code >> (6 * i)) & 0x3F) + '0');
    return out;
}

QString PostgresDatabase::masked(const QString &url) {
    static const QRegularExpression uri(QStringLiteral("^postgres(ql)?://"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out = url;
    if (uri.match(url).hasMatch()) {
        static const QRegularExpression userPassword(QStringLiteral("^(postgres(?:ql)?://[^@/:]*:)[^@/]*@"),
                                                     QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression queryPassword(QStringLiteral("([?&]password=)[^&#]*"),
                                                      QRegularExpression::CaseInsensitiveOption);
        out.replace(userPassword, QStringLiteral("\\1***@"));
        out.replace(queryPassword, QStringLiteral("\\1***"));
    } else {
        static const QRegularExpression word(QStringLiteral(R"((\bpassword\s*=\s*)('(?:[^'\\]|\\.)*'?|\S*))"),
                                             QRegularExpression::CaseInsensitiveOption);
        out.replace(word, QStringLiteral("\\1***"));
    }
    return out;
}

QString PostgresDatabase::withDatabase(const QString &url, const QString &database) {
    static const QRegularExpression uri(QStringLiteral("^postgres(ql)?://"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (!uri.match(url).hasMatch())
        return url + QStringLiteral(" dbname=") + database;
    QUrl parsed(url);
    parsed.setPath(QLatin1Char('/') + database);
    return parsed.toString();
}

PostgresDatabase::PostgresDatabase(const QString &url, const QString &password) : m_where(masked(url)) {
    const QByteArray conninfo = url.toUtf8();
    char *parseError = nullptr;
    // The string is parsed here only to collect the passwords it contains; connecting parses it
    // again below.
    PQconninfoOption *options = PQconninfoParse(conninfo.constData(), &parseError);
    if (!options) {
        // libpq's complaint may quote a piece of the string, the password among it.
        PQfreemem(parseError);
        throw DbError(BadUrlText.arg(m_where), 0, QStringLiteral("connection string not understood"));
    }
    // The libpq option array ends with an entry whose keyword is null. Only non-empty password
    // values are kept for scrubbing.
    for (PQconninfoOption *option = options; option->keyword; ++option)
        if (qstrcmp(option->keyword, "password") == 0 && option->val && *option->val)
            m_secrets << QString::fromUtf8(option->val);
    PQconninfoFree(options);
    if (!password.isEmpty())
        m_secrets << password;

    // Ours first, so that the URL may say otherwise; the encoding and a configured password last.
    const QByteArray secret = password.toUtf8();
    std::vector<const char *> keywords = {"connect_timeout", "application_name", "options", "dbname",
                                          "client_encoding"};
    // Passing the whole string as dbname, with expand_dbname set to 1, makes libpq read it as a
    // full connection string at that position. The conninfo and secret buffers must outlive the
    // PQconnectdbParams call, because only their pointers are passed.
    std::vector<const char *> values = {"10", "ledgora", "-c datestyle=ISO", conninfo.constData(), "UTF8"};
    if (!password.isEmpty()) {
        keywords.push_back("password");
        values.push_back(secret.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // Both arrays end with a null entry, which is how libpq finds their end.
    m_conn = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!m_conn)
        throw DbError(CannotConnectText.arg(m_where), 0, QStringLiteral("out of memory"));
    if (PQstatus(m_conn) != CONNECTION_OK)
        raiseConnectFailure();
    // Server notices are dropped, so libpq does not print them to stderr.
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
}

PostgresDatabase::~PostgresDatabase() {
    PQfinish(m_conn);
}

void PostgresDatabase::raiseConnectFailure() {
    // The message is scrubbed before m_conn is finished, because PQerrorMessage reads from the
    // connection.
    const QString detail = scrubbed(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
    // The server tells a refused login from a missing database only in words; both are "check the login".
    QString text = CannotConnectText;
    if (PQconnectionNeedsPassword(m_conn))
        text = PasswordMissingText;
    else if (PQconnectionUsedPassword(m_conn))
        text = LoginRefusedText;
    // The connection is freed here because a throwing constructor never runs the destructor.
    PQfinish(m_conn);
    m_conn = nullptr;
    // A server out of reach may answer later; a refused login will not.
    throw DbError(text.arg(m_where), stateCode("08001"), detail,
                  text == CannotConnectText ? DbError::Kind::ConnectionLost : DbError::Kind::Other);
}

// Every remembered password is replaced wherever it appears, including inside messages the server
// or libpq composed.
QString PostgresDatabase::scrubbed(QString text) const {
    for (const QString &secret : m_secrets)
        text.replace(secret, QStringLiteral("***"));
    return text;
}

void PostgresDatabase::raise(const pg_result *result, const QString &context) const {
    // Without a result there is no SQLSTATE, so the connection's last error message serves as the
    // engine text.
    const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    const QString engine = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn));
    const QString detail = scrubbed(QString::fromLatin1(state) + QLatin1Char(' ') + engine.trimmed() +
                                    QLatin1Char('\n') + context);
    // A dropped connection is checked before the state. With no state it is recorded as 08006, so
    // a failed call on a dead socket is still reported as ConnectionLost.
    if (PQstatus(m_conn) != CONNECTION_OK || meansLostConnection(state))
        throw DbError(ConnectionLostText, stateCode(state.isEmpty() ? QByteArrayLiteral("08006") : state),
                      detail, DbError::Kind::ConnectionLost);
    const Meaning meaning = meaningOf(state);
    throw DbError(meaning.text, stateCode(state), detail, meaning.kind);
}

void PostgresDatabase::ensureConnected() {
    if (PQstatus(m_conn) == CONNECTION_OK)
        return;
    // A transaction does not survive its connection: a new one would run the rest outside of it.
    if (m_inTransaction)
        throw DbError(ConnectionLostText, stateCode("08006"),
                      QStringLiteral("connection lost in a transaction"), DbError::Kind::ConnectionLost);
    // A new connection knows none of the old one's prepared statements.
    m_prepared.clear();
    // PQreset reconnects with the same parameters that were used for the first connect.
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw DbError(ConnectionLostText, stateCode("08006"),
                      scrubbed(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()),
                      DbError::Kind::ConnectionLost);
}

PostgresDatabase::Result PostgresDatabase::run(const QByteArray &sql,
                                               const std::vector<Parameter> &parameters,
                                               const QString &context) {
    ensureConnected();
    const int n = static_cast<int>(parameters.size());
    // Type 0 lets the server infer each parameter's type from the SQL.
    std::vector<unsigned int> types(n, 0);
    std::vector<const char *> values(n, nullptr);
    std::vector<int> lengths(n, 0);
    std::vector<int> formats(n, 0);
    for (int i = 0; i < n; ++i) {
        const Parameter &p = parameters[i];
        // A null parameter keeps a null value pointer, which libpq sends as SQL NULL.
        if (p.null)
            continue;
        values[i] = p.value.constData();
        lengths[i] = static_cast<int>(p.value.size());
        // Binary values are declared as bytea and sent in binary format, so their bytes go
        // unescaped. Everything else goes as text.
        if (p.binary) {
            types[i] = 17; // bytea
            formats[i] = 1;
        }
    }
    const QByteArray name = prepared(sql, types, context);
    Result result(
        PQexecPrepared(m_conn, name.constData(), n, values.data(), lengths.data(), formats.data(), 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raise(result.get(), context);
    return result;
}

QByteArray PostgresDatabase::prepared(const QByteArray &sql, const std::vector<unsigned int> &types,
                                      const QString &context) {
    // The parameter types are part of the key because the server fixes them at PREPARE. For
    // example, "SELECT $1" with one bytea value is cached as "SELECT $1:17", and the same text
    // with an inferred type as "SELECT $1:0".
    QByteArray key = sql;
    for (const unsigned int type : types)
        key += ':' + QByteArray::number(type);
    if (const auto found = m_prepared.constFind(key); found != m_prepared.cend())
        return found.value();
    // Statements made up on the fly (lists of values of every length) would gather without end.
    if (m_prepared.size() >= MaxPrepared)
        forgetPrepared();
    // The counter only grows, so a new name never matches a statement that DEALLOCATE left on the
    // server.
    const QByteArray name = "ledgora_" + QByteArray::number(++m_preparedCount);
    static_assert(sizeof(Oid) == sizeof(unsigned int));
    Result result(PQprepare(m_conn, name.constData(), sql.constData(), static_cast<int>(types.size()),
                            reinterpret_cast<const Oid *>(types.data())));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        raise(result.get(), context);
    m_prepared.insert(key, name);
    return name;
}

void PostgresDatabase::forgetPrepared() {
    if (m_prepared.isEmpty())
        return;
    // The map is cleared before the connection check, so after a reconnect nothing refers to
    // statements the new session lacks.
    m_prepared.clear();
    if (PQstatus(m_conn) != CONNECTION_OK)
        return;
    // Prepared statements outlive transactions. In a failed transaction the DEALLOCATE is refused and the
    // statements stay until the connection ends; names are never used twice, so none is taken for another.
    Result result(PQexec(m_conn, "DEALLOCATE ALL"));
}

std::unique_ptr<StatementEngine> PostgresDatabase::prepare(const QString &sql) {
    static const QRegularExpression layoutChange(QStringLiteral(R"(^\s*(CREATE|ALTER|DROP)\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // A layout change may alter columns and key columns, so both the key-column cache and the
    // prepared plans made against the old layout are dropped.
    if (layoutChange.match(sql).hasMatch()) {
        m_keyColumns.clear();
        forgetPrepared();
    }
    return std::make_unique<PostgresStatement>(*this, sql);
}

void PostgresDatabase::execScript(const QString &sql) {
    m_keyColumns.clear();
    ensureConnected();
    forgetPrepared();
    // The script runs with plain PQexec, so several statements separated by semicolons run in one
    // call, and no parameters are taken.
    Result result(PQexec(m_conn, sql.toUtf8().constData()));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        raise(result.get(), sql);
}

void PostgresDatabase::begin() {
    ensureConnected();
    // The flag is set before the BEGIN is sent, so that rollback() in the failure path actually
    // sends ROLLBACK.
    m_inTransaction = true;
    // Read committed: every statement after the lock sees what the writer before committed. A snapshot
    // taken for the whole transaction would date from before the lock was granted.
    const QByteArray sql = "BEGIN ISOLATION LEVEL READ COMMITTED; SET LOCAL lock_timeout = '" +
                           WriteLockWait + "'; SELECT pg_advisory_xact_lock(" + WriteLockKey + ")";
    try {
        // PQexec returns the result of the last statement, the SELECT of the lock, so success
        // shows as PGRES_TUPLES_OK. Waiting longer than the lock timeout fails with 55P03, which
        // becomes LockTimeoutText.
        Result result(PQexec(m_conn, sql.constData()));
        if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            raise(result.get(), QString::fromLatin1(sql));
    } catch (const DbError &) {
        try {
            rollback();
        } catch (const DbError &) {
        }
        throw;
    }
}

QByteArray PostgresDatabase::notifyText(const QString &payload) const {
    const QByteArray utf8 = payload.toUtf8();
    // PQescapeLiteral returns the payload already quoted, with any quotes inside escaped. On
    // failure it returns null, and the text then comes back empty.
    char *literal = PQescapeLiteral(m_conn, utf8.constData(), static_cast<size_t>(utf8.size()));
    if (!literal)
        return {};
    const QByteArray sql =
        "SELECT pg_notify('" + NotifyChannel.toLatin1() + "', " + QByteArray(literal) + ")";
    PQfreemem(literal);
    return sql;
}

void PostgresDatabase::announce(const QString &payload) {
    // Inside a transaction the payload is only queued, without duplicates, and it is sent with the
    // COMMIT.
    if (m_inTransaction) {
        if (!m_announce.contains(payload))
            m_announce << payload;
        return;
    }
    ensureConnected();
    const QByteArray sql = notifyText(payload);
    Result result(PQexec(m_conn, sql.constData()));
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        raise(result.get(), QString::fromUtf8(sql));
}

void PostgresDatabase::commit() {
    ensureConnected();
    // The transaction ends here whatever the answer: a failed COMMIT rolls back.
    m_inTransaction = false;
    // The other seats hear of the tables written when the commit makes them visible, not before.
    // A transaction a failed statement spoilt announces nothing: its COMMIT rolls back.
    QByteArray sql = "COMMIT";
    // Queued names are joined into one notification, for example "voucher,setting". A transaction
    // in the failed state, PQTRANS_INERROR, sends the bare COMMIT, so it announces nothing.
    if (!m_announce.isEmpty() && PQtransactionStatus(m_conn) == PQTRANS_INTRANS)
        sql = notifyText(m_announce.join(u',')) + "; COMMIT";
    m_announce.clear();
    Result result(PQexec(m_conn, sql.constData()));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        // A failed announcement stops before the COMMIT: the transaction must not stay open.
        if (PQtransactionStatus(m_conn) != PQTRANS_IDLE)
            Result undone(PQexec(m_conn, "ROLLBACK"));
        raise(result.get(), QStringLiteral("COMMIT"));
    }
    // The server answers COMMIT of a transaction that a failed statement spoilt by rolling it back.
    if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0)
        throw DbError(FailedInsideText, stateCode("25P02"), QStringLiteral("COMMIT rolled back"));
}

void PostgresDatabase::rollback() {
    // The flag and the queue are cleared even when no ROLLBACK can be sent, so a lost connection
    // still leaves a closed transaction.
    const bool open = m_inTransaction;
    m_inTransaction = false;
    m_announce.clear();
    // Nothing is sent when no transaction was open or the connection is down, so rollback can be
    // called after begin fails or a connection drops.
    if (!open || PQstatus(m_conn) != CONNECTION_OK)
        return;
    Result result(PQexec(m_conn, "ROLLBACK"));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        raise(result.get(), QStringLiteral("ROLLBACK"));
}

QString PostgresDatabase::keyColumn(const QString &table) {
    const auto known = m_keyColumns.constFind(table);
    if (known != m_keyColumns.cend())
        return *known;
    // The key column is the first column that is either an identity column or defaulted from
    // nextval, which is what a serial column has. to_regclass gives NULL for an unknown name, so
    // such a table simply yields no rows.
    const Result result =
        run("SELECT a.attname FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_attrdef d "
            "ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
            "AND (a.attidentity <> '' OR pg_catalog.pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%') "
            "ORDER BY a.attnum LIMIT 1",
            {textParameter(table)}, QStringLiteral("key column of ") + table);
    const QString column =
        PQntuples(result.get()) > 0 ? QString::fromUtf8(PQgetvalue(result.get(), 0, 0)) : QString();
    m_keyColumns.insert(table, column);
    return column;
}

void PostgresDatabase::wrote(const QString &table, int rows) {
    // The row count is kept even when it is zero or less; only a positive count leads to a
    // callback or an announcement.
    m_changes = rows;
    if (rows <= 0)
        return;
    const QString plain = PostgresSql::plainName(table);
    if (m_rowWritten)
        m_rowWritten(plain);
    if (m_inTransaction) {
        if (!m_announce.contains(plain))
            m_announce << plain;
    } else {
        announce(plain);
    }
}

int PostgresDatabase::socket() const {
    return PQsocket(m_conn);
}

qint64 PostgresDatabase::serverProcess() const {
    return PQbackendPID(m_conn);
}

std::vector<PostgresDatabase::Notification> PostgresDatabase::takeNotifications() {
    std::vector<Notification> out;
    // PQconsumeInput returns 0 when reading from the socket fails; nothing is returned then.
    if (PQconsumeInput(m_conn) == 0)
        return out;
    // The loop drains every notification already received. Each one libpq hands over is freed with
    // PQfreemem after it is copied.
    while (PGnotify *notify = PQnotifies(m_conn)) {
        out.push_back({QString::fromUtf8(notify->relname), QString::fromUtf8(notify->extra), notify->be_pid});
        PQfreemem(notify);
    }
    return out;
}

namespace {
// The table of the current schema named as a statement would name it bare (folded) or quoted (as it is):
// the quoted spelling first. Takes $1 (the name) and $2 (the name folded).
const char TableOfName[] = "SELECT c.oid FROM pg_catalog.pg_class c WHERE c.relkind = 'r' "
                           "AND c.relnamespace = current_schema()::regnamespace AND c.relname IN ($1, $2) "
                           "ORDER BY c.relname = $1 DESC LIMIT 1";
} // namespace

bool PostgresDatabase::tableExists(const QString &name) {
    const Result result = run(TableOfName, {textParameter(name), textParameter(Database::foldedName(name))},
                              QStringLiteral("table exists: ") + name);
    // The table exists when either the exact spelling or the folded spelling matches a table in
    // the current schema.
    return PQntuples(result.get()) > 0;
}

std::vector<TableColumn> PostgresDatabase::columns(const QString &table) {
    const Result result =
        run(QByteArray("SELECT attname, pg_catalog.format_type(atttypid, atttypmod) "
                       "FROM pg_catalog.pg_attribute WHERE attrelid = (") +
                TableOfName + ") AND attnum > 0 AND NOT attisdropped AND attname <> $3 ORDER BY attnum",
            {textParameter(table), textParameter(Database::foldedName(table)),
             textParameter(PostgresLayout::RowKey)},
            QStringLiteral("columns: ") + table);
    std::vector<TableColumn> out;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        out.push_back({PostgresLayout::asWritten(QString::fromUtf8(PQgetvalue(result.get(), row, 0))),
                       QString::fromUtf8(PQgetvalue(result.get(), row, 1))});
    return out;
}

QStringList PostgresDatabase::tables() {
    // Sorted by code point, as the file engine sorts names.
    const Result result =
        run("SELECT tablename FROM pg_catalog.pg_tables WHERE schemaname = current_schema() "
            "ORDER BY tablename COLLATE \"C\"",
            {}, QStringLiteral("tables"));
    QStringList out;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        out << PostgresLayout::asWritten(QString::fromUtf8(PQgetvalue(result.get(), row, 0)));
    return out;
}

void PostgresDatabase::copyTable(const QString &from, const QString &to) {
    // The copy goes through execScript, which also clears the key-column cache and the prepared
    // statements. CREATE TABLE AS copies the column types and rows but not their defaults or
    // identity settings.
    execScript(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2")
                   .arg(Database::quoteIdentifier(to), Database::quoteIdentifier(from)));
}

QString PostgresDatabase::rowKey() const {
    // Every table of the books without an autonumber key has one in the order its rows were added.
    return PostgresLayout::RowKey;
}

QString PostgresDatabase::layout(const QString &sql) const {
    return PostgresLayout::render(sql);
}

void PostgresDatabase::followKeys() {
    // The names come quoted by the server, exactly as it keeps them; the sequence is asked for by the
    // quoted table and the plain column.
    const Result result =
        run("SELECT quote_ident(c.relname), quote_ident(a.attname), a.attname FROM pg_catalog.pg_attribute a "
            "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
            "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' "
            "AND a.attidentity <> '' AND NOT a.attisdropped",
            {}, QStringLiteral("identity columns"));
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        const QString table = QString::fromUtf8(PQgetvalue(result.get(), row, 0));
        const QString column = QString::fromUtf8(PQgetvalue(result.get(), row, 1));
        // The sequence's next value: one past the largest key, or 1 in an empty table.
        run(QStringLiteral("SELECT setval(pg_catalog.pg_get_serial_sequence($1, $2), "
                           "COALESCE((SELECT max(%2) FROM %1), 0) + 1, false)")
                .arg(table, column)
                .toUtf8(),
            {textParameter(table), textParameter(QString::fromUtf8(PQgetvalue(result.get(), row, 2)))},
            QStringLiteral("follow keys of ") + table);
    }
}

} // namespace ledgora
