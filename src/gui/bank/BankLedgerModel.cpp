/*
 * Gives BankRowsModel the ledger side's headings, cell texts and tips. The row's one signed amount
 * is split over the 收入 and 支出 columns.
 */
#include "BankLedgerModel.h"

#include "reports/ReportTexts.h"

namespace ledgora {

QStringList BankLedgerModel::headings() const {
    return {QStringLiteral("勾对"), QStringLiteral("日期"),     QStringLiteral("单据编号"),
            QStringLiteral("摘要"), QStringLiteral("往来单位"), QStringLiteral("收入"),
            QStringLiteral("支出")};
}

// A positive amount fills 收入 and a negative one fills 支出 as its absolute value. Example: -500
// gives a blank 收入 and 500 fen in 支出; zero leaves both blank.
QStringList BankLedgerModel::texts(const BankReconciliation::LedgerRow &row) const {
    return {ticked(row) ? bankgrid::TickMark : QString(),
            ReportTexts::dateText(row.date),
            row.number,
            row.summary,
            row.partner,
            bankgrid::amountText(qMax<qint64>(row.amount, 0)),
            bankgrid::amountText(qMax<qint64>(-row.amount, 0))};
}

QVariant BankLedgerModel::tip(const BankReconciliation::LedgerRow &row, int column) const {
    // Only 摘要 and 往来单位 get a tip, holding the full cell text, because the grid elides long text at
    // the right.
    return column == Summary || column == Partner ? QVariant(texts(row).at(column)) : QVariant();
}

} // namespace ledgora
