#pragma once

#include "ExportColumn.h"

#include <QList>
#include <QVariantList>
#include <vector>

namespace ledgora {

class Database;

// The scratch tables an export hands to the spreadsheet writer: `<base>_data` with the rows and
// `<base>_field` with the column names and Chinese headings, under a fresh base "xls" + 10 digits.
class ExportTables {
public:
    // Creates and fills both tables in one transaction; returns the base name. Each row holds one value
    // per column (Money columns: fen as qint64, or text). Throws DbError.
    static QString create(Database &db, const QList<ExportColumn> &columns,
                          const std::vector<QVariantList> &rows);
    // Drops both tables when they exist. Throws DbError.
    static void drop(Database &db, const QString &base);

    static QString dataTable(const QString &base) { return base + QStringLiteral("_data"); }
    static QString fieldTable(const QString &base) { return base + QStringLiteral("_field"); }
    // The declared column type that tells the writer how to show a column's values.
    static QString declaredType(ExportColumn::Type type);
    static ExportColumn::Type typeOf(const QString &declaredType);
};

} // namespace ledgora
