/*
 * Creates and drops the pair of scratch tables that carry an export to the spreadsheet writer, and
 * maps column types to declared SQL types and back. create draws an unused base name, makes the
 * data table with one declared type per column and inserts every row. It then makes the heading
 * table with each column's name and heading, all under one transaction committed only at the end.
 * drop removes both tables under another.
 */
#include "ExportTables.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "platform/RandomCode.h"

namespace ledgora {

namespace {
constexpr int BaseDigits = 10;
}

QString ExportTables::declaredType(ExportColumn::Type type) {
    switch (type) {
    case ExportColumn::Type::Number:
        return QStringLiteral("NUMERIC");
    case ExportColumn::Type::Money:
        return QStringLiteral("MONEY");
    case ExportColumn::Type::Date:
        return QStringLiteral("DATE");
    case ExportColumn::Type::Text:
        break;
    }
    return QStringLiteral("TEXT");
}

ExportColumn::Type ExportTables::typeOf(const QString &declaredType) {
    // Matching ignores case and surrounding spaces: " money " and "NUMERIC(38,2)" give Money,
    // "date" gives Date, "NUMERIC" gives Number, and anything else, such as "NUMERIC(10,2)" or
    // "INTEGER", gives Text.
    const QString type = declaredType.trimmed().toUpper();
    // The server keeps an amount of yuan as NUMERIC(38,2).
    if (type == QLatin1String("MONEY") || type == QLatin1String("NUMERIC(38,2)"))
        return ExportColumn::Type::Money;
    if (type == QLatin1String("DATE"))
        return ExportColumn::Type::Date;
    if (type == QLatin1String("NUMERIC"))
        return ExportColumn::Type::Number;
    return ExportColumn::Type::Text;
}

QString ExportTables::create(Database &db, const QList<ExportColumn> &columns,
                             const std::vector<QVariantList> &rows) {
    // The predicate reports a code as taken when either of its two tables already exists.
    const QString base = RandomCode::draw(QStringLiteral("xls"), BaseDigits, [&db](const QString &code) {
        return db.tableExists(dataTable(code)) || db.tableExists(fieldTable(code));
    });
    const QString data = Database::quoteIdentifier(dataTable(base));
    const QString field = Database::quoteIdentifier(fieldTable(base));

    QStringList definitions, names, marks;
    for (const ExportColumn &column : columns) {
        const QString name = Database::quoteIdentifier(column.name);
        definitions.append(name + QLatin1Char(' ') + declaredType(column.type));
        names.append(name);
        marks.append(QStringLiteral("?"));
    }

    Transaction tx(db);
    db.execLayout(QStringLiteral("CREATE TABLE %1 (%2)").arg(data, definitions.join(QStringLiteral(", "))));
    {
        Statement insert(db,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
                             .arg(data, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (const QVariantList &row : rows) {
            insert.reset();
            for (int i = 0; i < columns.size(); ++i)
                insert.bind(i + 1, i < row.size() ? row.at(i) : QVariant());
            insert.exec();
        }
    }
    db.execLayout(QStringLiteral("CREATE TABLE %1 (en TEXT, cn TEXT)").arg(field));
    {
        Statement insert(db, QStringLiteral("INSERT INTO %1 (en, cn) VALUES(?, ?)").arg(field));
        for (const ExportColumn &column : columns) {
            insert.reset();
            insert.bind(1, column.name).bind(2, column.heading).exec();
        }
    }
    tx.commit();
    return base;
}

void ExportTables::drop(Database &db, const QString &base) {
    Transaction tx(db);
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Database::quoteIdentifier(dataTable(base))));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Database::quoteIdentifier(fieldTable(base))));
    tx.commit();
}

} // namespace ledgora
