#pragma once

#include "DatabaseEngine.h"
#include "DbError.h"
#include "Statement.h"
#include "TableColumn.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace ledgora {

// One open database, as every service sees it. The engine behind it (SQLCipher today) does what differs
// between engines; everything the program adds on top (statement helpers, nested transactions, the
// failure hook of the tests) lives here once. Every value goes in through bound parameters.
class Database {
public:
    enum class Mode { OpenExisting, Create };

    // Opens (or creates) the SQLCipher file with the key and checks the key with a real read. Opening
    // never creates or alters a file: an empty, damaged or read-only one is refused with its message and
    // no journal file is left behind. A new file is made 0600. Throws DbError; a wrong key gives
    // WrongKeyMessage.
    Database(const QString &path, const QByteArray &key, Mode mode = Mode::OpenExisting);
    explicit Database(std::unique_ptr<DatabaseEngine> engine);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    static const QString WrongKeyMessage;
    // The books' file is empty, cut short, garbled or not a file of this program.
    static QString damagedMessage(const QString &path);
    // The books' file or its folder may not be written.
    static QString readOnlyMessage(const QString &path);

    QString path() const { return m_engine->path(); }
    // The books are on a database server, not in a file of the program folder.
    bool onServer() const { return m_engine->onServer(); }
    qint64 serverProcess() const { return m_engine->serverProcess(); }
    // Tells the other programs on server books that the books were replaced as a whole (restore, rebuild);
    // nothing on the file. Throws DbError.
    void announceReplaced();

    // Runs one statement that returns no rows; returns the number of changed rows.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs several statements of fixed text (schema scripts); no parameters.
    void execScript(const QString &sql);
    // Runs layout text written as the books' layout is (schema.sql), made the way this engine makes it.
    void execLayout(const QString &sql) { execScript(m_engine->layout(sql)); }
    // After rows were written with their autonumber keys given (a template, a copy of other books): the
    // next key follows the largest one.
    void followKeys() { m_engine->followKeys(); }
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Every row as column-name -> value.
    std::vector<QVariantMap> rows(const QString &sql, const QVariantList &params = {});
    Statement prepare(const QString &sql);

    qint64 lastInsertId() const { return m_engine->lastInsertId(); }
    bool inTransaction() const { return m_txDepth > 0; }
    bool tableExists(const QString &name);
    QStringList columns(const QString &table);
    std::vector<TableColumn> columnTypes(const QString &table);
    QStringList tables();
    // Makes table `to` with the columns and rows of table `from` (both names the program made).
    void copyTable(const QString &from, const QString &to);
    // Names a row of a table that has no key column; `ORDER BY` it gives the order the rows were added in.
    QString rowKey() const { return m_engine->rowKey(); }

    // Writes everything committed into the books themselves (before backup, restore or close).
    void checkpoint() { m_engine->checkpoint(); }
    // The layout stamp the engine keeps in the file (SQLite's user_version); 0 where there is none.
    int userVersion();
    void setUserVersion(int version);

    // Called after every commit that wrote rows (a transaction's, or a lone statement's) with the tables
    // whose rows it wrote.
    using Committed = std::function<void(const QStringList &tables)>;
    void onCommitted(Committed committed);

    // Test hook: the statement `n` executions from now (1 = the next one) fails with DbError.
    void failAfter(int n) { m_failCountdown = n; }

    // Quotes an identifier the program made itself (archive table names, export tables), folded.
    static QString quoteIdentifier(const QString &name);
    // A name with its ASCII letters in lower case, as the server keeps a name written bare: quoted or
    // bare, a name of the books is then one name on both engines (the file's names are blind to case).
    static QString foldedName(const QString &name);

private:
    friend class Transaction;
    friend class Statement;
    DatabaseEngine &engine() { return *m_engine; }
    void checkInjectedFailure(const QString &sql);
    // A statement ran outside any transaction, or the outermost transaction ended.
    void statementDone();
    void transactionEnded(bool committed);

    std::unique_ptr<DatabaseEngine> m_engine;
    int m_txDepth = 0;
    int m_failCountdown = 0;
    bool m_rollbackOnly = false;
    Committed m_committed;
    QStringList m_written;
};

} // namespace ledgora
