#pragma once

#include "db/DatabaseEngine.h"

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace ledgora {

// A SQLCipher file: encrypted at rest, write-ahead log, full sync, foreign keys on.
class SqlCipherDatabase final : public DatabaseEngine {
public:
    // Opens (or with `create`, creates) the file with the key and checks the key with a real read.
    // Throws DbError with the program's messages for a missing, damaged, read-only or wrongly keyed file.
    SqlCipherDatabase(const QString &path, const QByteArray &key, bool create);
    ~SqlCipherDatabase() override;

    QString path() const override { return m_path; }
    std::unique_ptr<StatementEngine> prepare(const QString &sql) override;
    void execScript(const QString &sql) override;
    int changes() const override;
    qint64 lastInsertId() const override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool tableExists(const QString &name) override;
    std::vector<TableColumn> columns(const QString &table) override;
    QStringList tables() override;
    void copyTable(const QString &from, const QString &to) override;
    QString rowKey() const override;
    void checkpoint() override;
    int userVersion() override;
    void setUserVersion(int version) override;
    void watchRowWrites(RowWritten written) override;

    sqlite3 *handle() const { return m_db; }
    // Throws the DbError for the engine's result code `rc`; `context` (the statement) goes to the detail.
    [[noreturn]] void raise(int rc, const QString &context) const;

private:
    void open(const QByteArray &key, bool create);

    sqlite3 *m_db = nullptr;
    QString m_path;
    RowWritten m_rowWritten;
};

} // namespace ledgora
