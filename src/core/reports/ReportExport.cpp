/*
 * Turns each report's typed rows into QVariant rows under a fixed column list and passes both to
 * run. run has ExportTables::create build scratch tables in a database, then has
 * DatasetToExcel::write make the file from them. Money goes out as a whole count of fen and an
 * invalid date as a null value. When the books are on a server, run first opens a new local
 * database in a temporary folder and repeats itself there. A DbError from making that database or
 * building the tables becomes a DatasetToExcel::failureText message, so callers get text back
 * rather than the exception.
 */
#include "ReportExport.h"

#include "DatasetToExcel.h"
#include "ExportTables.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <QTemporaryDir>
#include <QUuid>

namespace ledgora {

namespace {

using Type = ExportColumn::Type;

// Money is passed as its integer fen count, so 12.50 goes out as 1250 and no rounding happens in
// the table layer.
QVariant fen(Money amount) {
    return QVariant(amount.fen());
}
// An invalid date becomes a null QVariant, so the cell stays empty instead of holding an invalid
// date value.
QVariant day(const QDate &date) {
    return date.isValid() ? QVariant(date) : QVariant();
}

QString run(Database &db, const QList<ExportColumn> &columns, const std::vector<QVariantList> &rows,
            const QString &fileName) {
    // The recursion ends because the nested call is given the local scratch database, so that call
    // takes the table path below.
    if (db.onServer()) {
        // Server books are every seat's: an export's scratch tables stay on this computer, in a file of
        // their own that goes with the export.
        const QTemporaryDir scratchDir;
        try {
            if (!scratchDir.isValid())
                throw DbError(QStringLiteral("无法建立临时文件夹。"));
            // The key is a fresh UUID on each export. `scratch` is declared after `scratchDir`, so
            // it is destroyed before the temporary folder is removed when the branch returns.
            Database scratch(scratchDir.filePath(QStringLiteral("export.dat")),
                             QUuid::createUuid().toByteArray(QUuid::WithoutBraces), Database::Mode::Create);
            return run(scratch, columns, rows, fileName);
        } catch (const DbError &error) {
            return DatasetToExcel::failureText(error.message());
        }
    }
    QString base;
    // `base` is the name create returns; write then reads the tables under that name from the same
    // database.
    try {
        base = ExportTables::create(db, columns, rows);
    } catch (const DbError &error) {
        return DatasetToExcel::failureText(error.message());
    }
    // write runs outside the try, so whatever text it returns is passed back unchanged.
    return DatasetToExcel::write(db, base, fileName);
}

} // namespace

QString ReportExport::cashFlow(Database &db, const std::vector<CashFlowRow> &rows, const QString &fileName) {
    // Each entry is the scratch column name, the sheet heading and the value type. The values
    // pushed below must follow this order one for one.
    const QList<ExportColumn> columns = {
        {QStringLiteral("djno"), QStringLiteral("单据编号"), Type::Text},
        {QStringLiteral("idate"), QStringLiteral("日期"), Type::Date},
        {QStringLiteral("zy"), QStringLiteral("摘要"), Type::Text},
        {QStringLiteral("szzl"), QStringLiteral("项目"), Type::Text},
        {QStringLiteral("czy"), QStringLiteral("操作员"), Type::Text},
        {QStringLiteral("je"), QStringLiteral("金额"), Type::Money},
        {QStringLiteral("ye"), QStringLiteral("余额"), Type::Money},
        {QStringLiteral("bz"), QStringLiteral("说明"), Type::Text},
    };
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const CashFlowRow &row : rows) {
        // Eight values in the order of `columns`: the date through day(), the amount and balance
        // through fen().
        values.push_back({row.number, day(row.date), row.summary, row.kind, row.handler, fen(row.amount),
                          fen(row.balance), row.remark});
    }
    return run(db, columns, values, fileName);
}

QString ReportExport::reconciliation(Database &db, const std::vector<PartnerBalanceRow> &rows,
                                     const QString &fileName) {
    const QList<ExportColumn> columns = {
        {QStringLiteral("wldwname"), QStringLiteral("单位全名"), Type::Text},
        {QStringLiteral("ysk"), QStringLiteral("应收款"), Type::Money},
        {QStringLiteral("yfk"), QStringLiteral("应付款"), Type::Money},
    };
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    // One row per partner: the name, then receivable and payable as fen.
    for (const PartnerBalanceRow &row : rows)
        values.push_back({row.name, fen(row.receivable), fen(row.payable)});
    return run(db, columns, values, fileName);
}

QString ReportExport::partnerDetail(Database &db, const std::vector<PartnerLedgerRow> &rows,
                                    const QString &fileName) {
    const QList<ExportColumn> columns = {
        {QStringLiteral("showdate"), QStringLiteral("日期"), Type::Date},
        {QStringLiteral("djno"), QStringLiteral("单据编号"), Type::Text},
        {QStringLiteral("zy"), QStringLiteral("摘要"), Type::Text},
        {QStringLiteral("j"), QStringLiteral("增加"), Type::Money},
        {QStringLiteral("d"), QStringLiteral("减少"), Type::Money},
        {QStringLiteral("ye"), QStringLiteral("应收余额"), Type::Money},
    };
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const PartnerLedgerRow &row : rows) {
        // `debit` fills the 增加 column and `credit` fills the 减少 column.
        values.push_back(
            {day(row.shownDate), row.number, row.summary, fen(row.debit), fen(row.credit), fen(row.balance)});
    }
    return run(db, columns, values, fileName);
}

QString ReportExport::journal(Database &db, const QString &title, const CashJournal::Result &journal,
                              const QString &fileName) {
    // The sheet carries its own captions, so the columns have no headings.
    const QList<ExportColumn> columns = {
        {QStringLiteral("djtype"), QString(), Type::Text},
        {QStringLiteral("djno"), QString(), Type::Text},
        {QStringLiteral("zy"), QString(), Type::Text},
        {QStringLiteral("je"), QString(), Type::Money},
    };
    // This heading row goes in as ordinary data above each list, because the columns themselves
    // carry no headings.
    const QVariantList heading = {QStringLiteral("单据类型"), QStringLiteral("单据编号"),
                                  QStringLiteral("摘要"), QStringLiteral("金额")};
    // The sheet opens with the title in a one-cell row, then one row holding the three totals as
    // text in the first three columns.
    std::vector<QVariantList> values = {
        {title},
        {QStringLiteral("实际收款现金:") + CashJournal::amountText(journal.received),
         QStringLiteral("实际付款现金:") + CashJournal::amountText(journal.paid),
         QStringLiteral("现金:") + CashJournal::amountText(journal.cash())},
    };
    // Each block adds a blank row, the caption, the heading and one row per journal entry. For
    // example, two receipts and no payments give 5 rows, then 3 rows.
    const auto list = [&](const QString &caption, const std::vector<JournalRow> &rows) {
        values.push_back({QString()});
        values.push_back({caption});
        values.push_back(heading);
        for (const JournalRow &row : rows)
            values.push_back({row.kind, row.number, row.summary, fen(row.amount)});
    };
    list(QStringLiteral("收款:"), journal.receipts);
    list(QStringLiteral("付款:"), journal.payments);
    return run(db, columns, values, fileName);
}

// No row conversion is done here: the caller's columns and rows go to run as they are.
QString ReportExport::sheet(Database &db, const QList<ExportColumn> &columns,
                            const std::vector<QVariantList> &rows, const QString &fileName) {
    return run(db, columns, rows, fileName);
}

} // namespace ledgora
