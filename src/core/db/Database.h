#pragma once

#include "DbError.h"
#include "Statement.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <vector>

struct sqlite3;

namespace ledgora {

// One open SQLCipher database file. Every value goes in through bound parameters.
class Database {
public:
    enum class Mode { OpenExisting, Create };

    // Opens (or creates) the file with the key and checks the key with a real read. Opening never
    // creates or alters a file: an empty, damaged or read-only one is refused with its message and no
    // journal file is left behind. A new file is made 0600. Throws DbError; a wrong key gives
    // WrongKeyMessage.
    Database(const QString &path, const QByteArray &key, Mode mode = Mode::OpenExisting);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    static const QString WrongKeyMessage;
    // The books' file is empty, cut short, garbled or not a file of this program.
    static QString damagedMessage(const QString &path);
    // The books' file or its folder may not be written.
    static QString readOnlyMessage(const QString &path);

    QString path() const { return m_path; }

    // Runs one statement that returns no rows; returns the number of changed rows.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs several statements of fixed text (schema scripts); no parameters.
    void execScript(const QString &sql);
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Every row as column-name -> value.
    std::vector<QVariantMap> rows(const QString &sql, const QVariantList &params = {});
    Statement prepare(const QString &sql);

    qint64 lastInsertId() const;
    bool inTransaction() const { return m_txDepth > 0; }
    bool tableExists(const QString &name);
    QStringList columns(const QString &table);
    QStringList tables();

    // Writes the WAL back into the main file and truncates it (before backup, restore or close).
    void checkpoint();
    int userVersion();
    void setUserVersion(int version);

    // Test hook: the statement `n` executions from now (1 = the next one) fails with DbError.
    void failAfter(int n) { m_failCountdown = n; }

    // Quotes an identifier the program made itself (archive table names, export tables).
    static QString quoteIdentifier(const QString &name);

    sqlite3 *handle() const { return m_db; }

private:
    friend class Transaction;
    friend class Statement;
    void checkInjectedFailure(const QString &sql);
    [[noreturn]] void raise(int rc, const QString &context) const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_txDepth = 0;
    int m_failCountdown = 0;
    bool m_rollbackOnly = false;
};

} // namespace ledgora
