/*
 * Gives BankRowsModel the bank statement side's headings, cell texts and tips. The tips on the
 * amount columns show the bank balance after the line.
 */
#include "BankStatementModel.h"

#include "money/Money.h"
#include "reports/ReportTexts.h"

namespace ledgora {

QStringList BankStatementModel::headings() const {
    return {QStringLiteral("勾对"), QStringLiteral("日期"),     QStringLiteral("流水号"),
            QStringLiteral("摘要"), QStringLiteral("对方户名"), QStringLiteral("收入"),
            QStringLiteral("支出")};
}

QStringList BankStatementModel::texts(const BankReconciliation::StatementRow &row) const {
    // The in and out amounts are separate fields, each shown blank when it is zero.
    return {row.ticked ? bankgrid::TickMark : QString(),
            ReportTexts::dateText(row.date),
            row.serial,
            row.summary,
            row.counterparty,
            bankgrid::amountText(row.in),
            bankgrid::amountText(row.out)};
}

QVariant BankStatementModel::tip(const BankReconciliation::StatementRow &row, int column) const {
    // Both amount columns show the same tip, the balance after this line, even when the cell
    // itself is blank.
    if (column == In || column == Out)
        return QStringLiteral("余额：") + Money::fromFen(row.balance).toFixed();
    // 摘要 and 对方户名 get their full text as a tip; every other column gets none.
    return column == Summary || column == Counterparty ? QVariant(texts(row).at(column)) : QVariant();
}

} // namespace ledgora
