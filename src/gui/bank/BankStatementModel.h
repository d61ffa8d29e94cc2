#pragma once

#include "BankRowsModel.h"
#include "bank/BankReconciliation.h"

namespace ledgora {

// The statement lines of the bank reconciliation: 勾对, 日期, 流水号, 摘要, 对方户名, 收入, 支出, with the
// bank's balance after a line in the amounts' tip.
class BankStatementModel : public BankRowsModel<BankReconciliation::StatementRow> {
public:
    enum Column { Ticked, Date, Serial, Summary, Counterparty, In, Out, ColumnCount };

    using BankRowsModel::BankRowsModel;

protected:
    QStringList headings() const override;
    QStringList texts(const BankReconciliation::StatementRow &row) const override;
    bool ticked(const BankReconciliation::StatementRow &row) const override { return row.ticked; }
    QVariant tip(const BankReconciliation::StatementRow &row, int column) const override;
};

} // namespace ledgora
