#pragma once

#include "Statement.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace ledgora {

class Database;

// Writes many rows into one table with few statements: rows are gathered and go in as multi-row INSERTs,
// so a server is asked once per batch rather than once per row. A batch carries at most 999 values, the
// file engine's limit. Call finish() for the last rows; rows not finished are not written.
class BatchInsert {
public:
    // `columns` as the layout names them; `maxRows` caps the rows of one statement.
    BatchInsert(Database &db, const QString &table, const QStringList &columns, int maxRows = 500);

    // Adds one row (one value per column); writes a full batch. Throws DbError.
    void add(const QVariantList &row);
    // Writes what is gathered. Throws DbError.
    void finish();

private:
    QString text(int rows) const;
    void write(Statement &insert);

    Database &m_db;
    QString m_table;
    QString m_columns;
    int m_width;
    int m_batch;
    QVariantList m_pending;
    std::optional<Statement> m_full;
};

} // namespace ledgora
