#pragma once

#include "PostgresDatabase.h"
#include "PostgresSql.h"
#include "db/StatementEngine.h"

#include <vector>

namespace ledgora {

// One statement on the server. It runs at its first step and keeps its rows until it is stepped past the
// last or rewound, so other statements may run on the connection in between, as they may on a file. An
// INSERT into a table with an autonumber column returns the new key (RETURNING) for lastInsertId(), and
// shows no rows for it.
class PostgresStatement final : public StatementEngine {
public:
    PostgresStatement(PostgresDatabase &db, const QString &sql);

    void bind(int index, const QVariant &value) override;
    void bindText(int index, QByteArrayView utf8) override;
    int parameterIndex(const char *name) const override;
    int parameterCount() const override { return m_translated.parameterCount; }
    bool started() const override { return m_running; }
    bool step() override;
    void rewind() override;
    void clearBindings() override;
    // Known once the statement ran; 0 before.
    int columnCount() const override;
    QString columnName(int column) const override;
    QVariant value(int column) const override;
    QString text(int column) const override;
    qint64 integer(int column) const override;
    bool isNull(int column) const override;
    QByteArrayView rawText(int column) const override;

private:
    void execute();
    void runOnce();
    QByteArrayView raw(int column) const;
    unsigned type(int column) const;

    PostgresDatabase &m_db;
    QString m_sql;
    PostgresSql::Translated m_translated;
    PostgresSql::Target m_target;
    QByteArray m_text;
    bool m_keyKnown = false;
    bool m_returnsKey = false;
    std::vector<PostgresDatabase::Parameter> m_parameters;
    PostgresDatabase::Result m_result;
    std::vector<QString> m_names; // the result's columns as the layout writes them
    int m_rows = 0;
    int m_row = -1;
    bool m_running = false;
};

} // namespace ledgora
