/*
 * Reads back what the month-ends stored and exports it. months() lists the settled months in 编号
 * order. of() takes the newest backup row whose start and end text match the month exactly, and
 * parses its two JSON grids. exportTo() flattens both grids into three-column rows under their
 * titles and writes them out through ExportTables and DatasetToExcel.
 */
#include "SettledStatements.h"

#include "db/Database.h"
#include "money/Money.h"
#include "reports/DatasetToExcel.h"
#include "reports/ExportTables.h"

namespace ledgora {

const QString SettledStatements::ProfitLossTitle = QStringLiteral("损益表");
const QString SettledStatements::AssetsTitle = QStringLiteral("资产总计表");

std::vector<SettledStatements::Month> SettledStatements::months(Database &db) {
    std::vector<Month> out;
    Statement st = db.prepare(
        QStringLiteral("SELECT 编号, monthname, istartdate, ienddate FROM customer_yjlist ORDER BY 编号"));
    while (st.next())
        out.push_back({st.integer(0), st.text(1), st.text(2), st.text(3)});
    return out;
}

SettledStatements::Statements SettledStatements::of(Database &db, const Month &month) {
    Statements out;
    Statement st = db.prepare(QStringLiteral("SELECT syb_backup, zcb_backup FROM customer_yjbackup "
                                             "WHERE idatestart=? AND idateend=? ORDER BY ") +
                              db.rowKey() + QStringLiteral(" DESC LIMIT 1"));
    // The dates are bound as the stored text, so only a backup row with exactly the same text
    // matches.
    st.bind(1, month.start).bind(2, month.end);
    // Without a row both grids stay absent; a stored text that does not parse leaves only that
    // grid absent.
    if (st.next()) {
        out.profitLoss = StatementGrid::parse(st.text(0));
        out.assets = StatementGrid::parse(st.text(1));
    }
    return out;
}

namespace {

// A statement's amount cell as a number where it is one, else its text.
QVariant amountValue(const QString &text) {
    // A cell that parses as Money goes out as fen so the money column gets a number. Blank or
    // non-numeric cells, such as headings, stay text.
    const std::optional<Money> money = Money::parse(text);
    if (text.trimmed().isEmpty() || !money)
        return text.trimmed();
    return money->fen();
}

void addRows(std::vector<QVariantList> &rows, const QString &title,
             const std::optional<StatementGrid> &grid) {
    // The title row is written even when the grid is absent, so the sheet still shows that
    // section.
    rows.push_back({QStringLiteral("【%1】").arg(title), QString(), QString()});
    if (!grid)
        return;
    for (const StatementGrid::Row &row : grid->rows()) {
        QVariantList values{row.at(0).text.trimmed()};
        // Only the amount columns 1 and 2 are taken; a shorter row is padded with empty text.
        for (size_t column = 1; column < 3; ++column)
            values.append(column < row.size() ? amountValue(row.at(column).text) : QVariant(QString()));
        rows.push_back(values);
    }
}

} // namespace

QString SettledStatements::exportTo(Database &db, const Statements &statements, const QString &fileName) {
    std::vector<QVariantList> rows;
    addRows(rows, ProfitLossTitle, statements.profitLoss);
    // A blank row separates the two statements.
    rows.push_back({QString(), QString(), QString()});
    addRows(rows, AssetsTitle, statements.assets);
    const QList<ExportColumn> columns = {
        {QStringLiteral("xm"), QStringLiteral("项目"), ExportColumn::Type::Text},
        {QStringLiteral("je"), QStringLiteral("本期金额"), ExportColumn::Type::Money},
        {QStringLiteral("lj"), QStringLiteral("累计金额"), ExportColumn::Type::Money}};
    try {
        return DatasetToExcel::write(db, ExportTables::create(db, columns, rows), fileName);
    } catch (const DbError &error) {
        return DatasetToExcel::failureText(error.message());
    }
}

} // namespace ledgora
