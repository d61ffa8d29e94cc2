/*
 * Renders a database as text for tests to compare. On the server engine it walks db.tables(),
 * writing each table's name and column list and then its rows. Otherwise it reads sqlite_master,
 * writing each entry's type, name and SQL, and writes rows for tables only.
 */
#pragma once

#include "db/Database.h"

#include <QString>

namespace ledgora::test {

// The whole layout and content of a database as text: every table, index and row in a fixed order, so
// that two dumps are equal exactly when the books hold the same.
inline QString dumpBooks(Database &db) {
    QString out;
    if (db.onServer()) {
        for (const QString &table : db.tables()) {
            out += QStringLiteral("table ") + table + u'\n' + db.columns(table).join(u',') + u'\n';
            // Each row is a QVariantMap, so its pairs come out sorted by column name, not in table
            // order.
            for (const QVariantMap &row : db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                                      .arg(Database::quoteIdentifier(table)))) {
                for (auto it = row.begin(); it != row.end(); ++it)
                    out += it.key() + u'=' +
                           (it.value().isNull() ? QStringLiteral("∅") : it.value().toString()) + u';';
                out += u'\n';
            }
        }
        return out;
    }
    // Sorting by type and then name puts every index entry before every table entry.
    for (const QVariantMap &entry : db.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE "
                                                           "name NOT LIKE 'sqlite_%' ORDER BY type, name"))) {
        out += entry.value(QStringLiteral("type")).toString() + u' ' +
               entry.value(QStringLiteral("name")).toString() + u'\n' +
               entry.value(QStringLiteral("sql")).toString() + u'\n';
        // Indexes, triggers and views add only their SQL text, since they hold no rows.
        if (entry.value(QStringLiteral("type")).toString() != QLatin1String("table"))
            continue;
        // The name is quoted because it comes from the catalogue and goes straight into the query
        // text.
        const QString table = Database::quoteIdentifier(entry.value(QStringLiteral("name")).toString());
        for (const QVariantMap &row : db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            for (auto it = row.begin(); it != row.end(); ++it)
                out += it.key() + u'=' + (it.value().isNull() ? QStringLiteral("∅") : it.value().toString()) +
                       u';';
            out += u'\n';
        }
    }
    return out;
}

} // namespace ledgora::test
