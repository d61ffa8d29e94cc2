#pragma once

#include "StatementEngine.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

namespace ledgora {

class Database;

// One prepared statement. Values are bound, never spliced into the SQL text.
// Binding: null QVariant -> NULL, integers and bool -> INTEGER, double -> REAL,
// QByteArray -> BLOB, anything else -> TEXT (UTF-8).
class Statement {
public:
    Statement(Database &db, const QString &sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&) = delete;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const QVariant &value);        // 1-based
    Statement &bind(const char *name, const QVariant &value); // ":name"
    Statement &bindAll(const QVariantList &values);
    // Text given as UTF-8 bytes (as `rawText` reads them), without a conversion. For hot loops only.
    Statement &bindText(int index, QByteArrayView utf8) {
        m_engine->bindText(index, utf8);
        return *this;
    }

    // Advances to the next row; false at the end. Non-SELECT statements run on the first call.
    bool next();
    // Runs a statement that returns no rows.
    void exec();
    void reset();

    int columnCount() const { return m_engine->columnCount(); }
    QString columnName(int column) const { return m_engine->columnName(column); }
    int columnIndex(const QString &name) const; // -1 when absent
    QVariant value(int column) const { return m_engine->value(column); }
    QVariant value(const QString &name) const;
    // Read straight from the row: the hot path of every report.
    QString text(int column) const { return m_engine->text(column); }
    QString text(const QString &name) const { return value(name).toString(); }
    qint64 integer(int column) const { return m_engine->integer(column); }
    qint64 integer(const QString &name) const { return value(name).toLongLong(); }
    bool isNull(int column) const { return m_engine->isNull(column); }
    // The column's UTF-8 text without conversion; valid until the next step. For hot loops only.
    QByteArrayView rawText(int column) const { return m_engine->rawText(column); }
    QVariantMap row() const;

private:
    Database *m_db;
    std::unique_ptr<StatementEngine> m_engine;
    QString m_sql;
};

} // namespace ledgora
