#pragma once

#include "db/DatabaseEngine.h"
#include "db/DbError.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace ledgora {

// The books in a PostgreSQL database, through libpq. Writers serialise on the books' write lock, which
// begin() takes for the transaction; readers never wait.
class PostgresDatabase final : public DatabaseEngine {
public:
    // Connects to the database that `url` names (a libpq connection string: a URI or key=value words).
    // A non-empty `password` goes to libpq beside the URL, never into it; without one libpq's own ways
    // apply (a password in the URL, PGPASSWORD, ~/.pgpass). Throws DbError with the program's words
    // when the server cannot be reached or refuses the login; no password is ever in a message or detail.
    explicit PostgresDatabase(const QString &url, const QString &password = QString());
    ~PostgresDatabase() override;

    static const QString CannotConnectText;   // %1: where the books are
    static const QString LoginRefusedText;    // %1: where the books are
    static const QString PasswordMissingText; // %1: where the books are
    static const QString ConnectionLostText;
    static const QString DeadlockText;
    static const QString ConcurrentUpdateText;
    static const QString DuplicateText;
    static const QString LockTimeoutText;

    // The connection string with every password in it replaced by "***".
    static QString masked(const QString &url);
    // The same connection string naming another database of the same server.
    static QString withDatabase(const QString &url, const QString &database);
    // SQLSTATE ("23505") as the engine code of a DbError, and back.
    static int stateCode(const QByteArray &sqlState);
    static QByteArray sqlState(int code);

    // The URL, its password masked.
    QString path() const override { return m_where; }
    bool onServer() const override { return true; }
    QString layout(const QString &sql) const override;
    void followKeys() override;
    std::unique_ptr<StatementEngine> prepare(const QString &sql) override;
    void execScript(const QString &sql) override;
    int changes() const override { return m_changes; }
    qint64 lastInsertId() const override { return m_lastInsertId; }
    void begin() override;
    void commit() override;
    void rollback() override;
    bool tableExists(const QString &name) override;
    std::vector<TableColumn> columns(const QString &table) override;
    QStringList tables() override;
    void copyTable(const QString &from, const QString &to) override;
    QString rowKey() const override;
    void checkpoint() override {}
    int userVersion() override { return 0; }
    void setUserVersion(int) override {}
    void watchRowWrites(RowWritten written) override { m_rowWritten = std::move(written); }

    // The channel every committed write is announced on: the payload names the tables written,
    // separated by commas, or is ReplacedPayload when the books were replaced as a whole.
    static const QString NotifyChannel;
    static const QString ReplacedPayload;
    // Announces `payload` on NotifyChannel now (outside a transaction) or with the commit. Throws DbError.
    void announce(const QString &payload);
    void announceReplaced() override { announce(ReplacedPayload); }

    // Listening on this connection (LISTEN): its socket, to watch for input, and the announcements that
    // came since the last call, each with the server process of the connection that sent it.
    struct Notification {
        QString channel;
        QString payload;
        qint64 sender = 0;
    };
    int socket() const;
    std::vector<Notification> takeNotifications();
    // This connection's server process, as Notification::sender names it.
    qint64 serverProcess() const override;

    // What the statements of this connection use.
    struct Parameter {
        QByteArray value;
        bool null = true;
        bool binary = false; // bytes, sent as bytea
    };
    struct ResultDeleter {
        void operator()(pg_result *result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;
    // Runs one statement. Throws DbError; `context` (the statement) goes to the detail.
    Result run(const QByteArray &sql, const std::vector<Parameter> &parameters, const QString &context);
    bool inTransaction() const { return m_inTransaction; }
    // The autonumber column of a table as written in an INSERT ("" when it has none), looked up once.
    QString keyColumn(const QString &table);
    void inserted(qint64 id) { m_lastInsertId = id; }
    void wrote(const QString &table, int rows);
    [[noreturn]] void raise(const pg_result *result, const QString &context) const;

private:
    void ensureConnected();
    // The name of `sql` parsed and planned on this connection for these parameter types, prepared first
    // when new. Throws DbError.
    QByteArray prepared(const QByteArray &sql, const std::vector<unsigned int> &types,
                        const QString &context);
    // Drops every prepared statement: the layout changed, or the connection is a new one.
    void forgetPrepared();
    // The statement that announces `payload` on NotifyChannel.
    QByteArray notifyText(const QString &payload) const;
    QString scrubbed(QString text) const;
    [[noreturn]] void raiseConnectFailure();

    pg_conn *m_conn = nullptr;
    QString m_where;
    QStringList m_secrets;
    bool m_inTransaction = false;
    int m_changes = 0;
    qint64 m_lastInsertId = 0;
    QHash<QString, QString> m_keyColumns;
    QStringList m_announce; // what the transaction under way wrote, announced with its commit
    QHash<QByteArray, QByteArray> m_prepared; // statement text and parameter types → name
    static constexpr qsizetype MaxPrepared = 400;
    quint64 m_preparedCount = 0;
    RowWritten m_rowWritten;
};

} // namespace ledgora
