/*
 * Declares the SQLCipher implementation of StatementEngine, the statement object made for each SQL
 * text run against a SqlCipherDatabase.
 */
#pragma once

#include "db/StatementEngine.h"

struct sqlite3_stmt;

namespace ledgora {

class SqlCipherDatabase;

// One prepared statement of a SQLCipher file.
class SqlCipherStatement final : public StatementEngine {
public:
    SqlCipherStatement(const SqlCipherDatabase &db, const QString &sql);
    ~SqlCipherStatement() override;

    void bind(int index, const QVariant &value) override;
    void bindText(int index, QByteArrayView utf8) override;
    int parameterIndex(const char *name) const override;
    int parameterCount() const override;
    bool started() const override;
    bool step() override;
    void rewind() override;
    void clearBindings() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    QVariant value(int column) const override;
    QString text(int column) const override;
    qint64 integer(int column) const override;
    bool isNull(int column) const override;
    QByteArrayView rawText(int column) const override;

private:
    // Not owned: the database must outlive every statement made from it, since its errors are
    // raised through it.
    const SqlCipherDatabase &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    // Kept only as the detail of the errors this statement raises.
    QString m_sql;
};

} // namespace ledgora
