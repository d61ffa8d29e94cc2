/*
 * Turns a reconciliation statement into a ten-column sheet, the ledger side in the five left
 * columns and the statement side in the five right ones, and hands it to ReportExport::sheet. The
 * body rows come from ReconciliationLines, whose two sides have equal length, so line i of each
 * side shares sheet row i.
 */
#include "BankRecExport.h"

#include "ReconciliationLines.h"
#include "db/Database.h"
#include "reports/ReportExport.h"
#include "reports/ReportTexts.h"

namespace ledgora {

namespace {

using Type = ExportColumn::Type;

void addCells(QVariantList &row, const ReconciliationLine &line) {
    // A blank line still adds five empty cells so that the statement side stays in its own
    // columns. Caption lines have no valid date, which leaves their date cell empty.
    if (!line.hasAmount()) {
        row << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
        return;
    }
    row << line.caption << (line.date.isValid() ? QVariant(line.date) : QVariant()) << line.number
        << line.summary << QVariant(line.amount);
}

} // namespace

QString BankRecExport::write(Database &db, const QString &title,
                             const BankReconciliation::Statement &statement, const QString &fileName) {
    // The sheet carries its own captions, so the columns have no headings.
    QList<ExportColumn> columns;
    // Column names get the suffix "l" or "r" per side, for example "xm" + "l" and "je" + "r",
    // which keeps all ten names distinct.
    for (const char *side : {"l", "r"}) {
        const QString s = QString::fromLatin1(side);
        columns << ExportColumn{QStringLiteral("xm") + s, QString(), Type::Text}
                << ExportColumn{QStringLiteral("rq") + s, QString(), Type::Date}
                << ExportColumn{QStringLiteral("bh") + s, QString(), Type::Text}
                << ExportColumn{QStringLiteral("zy") + s, QString(), Type::Text}
                << ExportColumn{QStringLiteral("je") + s, QString(), Type::Money};
    }
    const QVariantList heading = {QStringLiteral("项目"), QStringLiteral("日期"), QStringLiteral("编号"),
                                  QStringLiteral("摘要"), QStringLiteral("金额")};
    // The top rows are the title, the date, a blank row, the two side captions in columns 0 and 5,
    // and the heading repeated once per side. These rows are shorter than ten cells.
    std::vector<QVariantList> values = {
        {title},
        {QStringLiteral("日期：") + ReportTexts::dateText(statement.date)},
        {QString()},
        {QStringLiteral("企业银行存款日记账"), QVariant(), QVariant(), QVariant(), QVariant(),
         QStringLiteral("银行对账单")},
        heading + heading,
    };
    const ReconciliationLines lines(statement);
    // The loop runs over the ledger side's length and indexes the statement side with the same i;
    // that relies on the two sides having equal length.
    for (size_t i = 0; i < lines.ledgerSide().size(); ++i) {
        QVariantList row;
        addCells(row, lines.ledgerSide()[i]);
        addCells(row, lines.statementSide()[i]);
        values.push_back(row);
    }
    values.push_back({QString()});
    values.push_back({ReconciliationLines::resultText(statement)});
    // The result of ReportExport::sheet is passed straight back as the message.
    return ReportExport::sheet(db, columns, values, fileName);
}

} // namespace ledgora
