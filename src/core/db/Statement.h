#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

struct sqlite3_stmt;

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

    // Advances to the next row; false at the end. Non-SELECT statements run on the first call.
    bool next();
    // Runs a statement that returns no rows.
    void exec();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString &name) const; // -1 when absent
    QVariant value(int column) const;
    QVariant value(const QString &name) const;
    // Read straight from the row: the hot path of every report.
    QString text(int column) const;
    QString text(const QString &name) const { return value(name).toString(); }
    qint64 integer(int column) const;
    qint64 integer(const QString &name) const { return value(name).toLongLong(); }
    bool isNull(int column) const;
    // The column's UTF-8 text without conversion; valid until the next step. For hot loops only.
    QByteArrayView rawText(int column) const;
    QVariantMap row() const;

private:
    Database *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

} // namespace ledgora
