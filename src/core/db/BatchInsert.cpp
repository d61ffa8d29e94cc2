/*
 * Gathers row values in one flat list and writes them as multi-row INSERTs with `?` placeholders.
 * add() appends a row and, once a full batch is held, binds it to a statement that is prepared
 * once and kept. finish() prepares a shorter statement for the rows that are left.
 */
#include "BatchInsert.h"

#include "Database.h"

#include <algorithm>

namespace ledgora {

namespace {

// The most values one statement carries: the file engine takes no more than 999 parameters.
constexpr int ValuesPerStatement = 999;

} // namespace

BatchInsert::BatchInsert(Database &db, const QString &table, const QStringList &columns, int maxRows)
    : m_db(db), m_table(Database::quoteIdentifier(table)), m_width(static_cast<int>(columns.size())) {
    QStringList quoted;
    for (const QString &column : columns)
        quoted << Database::quoteIdentifier(column);
    m_columns = quoted.join(QStringLiteral(", "));
    // The batch is 999 values divided by the width, kept between 1 and maxRows. For example, 7
    // columns give 142 rows, 2 columns give 499, and 1 column is cut to 500. A width of 0 is
    // treated as 1.
    m_batch = std::clamp(ValuesPerStatement / std::max(m_width, 1), 1, std::max(maxRows, 1));
}

QString BatchInsert::text(int rows) const {
    const QString one =
        QLatin1Char('(') + QStringList(m_width, QStringLiteral("?")).join(u',') + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(m_table, m_columns, QStringList(rows, one).join(u','));
}

void BatchInsert::write(Statement &insert) {
    insert.reset();
    insert.bindAll(m_pending);
    insert.exec();
    m_pending.clear();
}

void BatchInsert::add(const QVariantList &row) {
    m_pending << row;
    if (m_pending.size() < qsizetype(m_batch) * m_width)
        return;
    if (!m_full)
        m_full.emplace(m_db.prepare(text(m_batch)));
    write(*m_full);
}

void BatchInsert::finish() {
    if (m_pending.isEmpty())
        return;
    // The row count is the number of pending values divided by the width. For example, 10 values
    // over 5 columns give a 2-row statement.
    Statement rest = m_db.prepare(text(static_cast<int>(m_pending.size() / std::max(m_width, 1))));
    write(rest);
}

} // namespace ledgora
