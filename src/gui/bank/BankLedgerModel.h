#pragma once

#include "BankRowsModel.h"
#include "bank/BankReconciliation.h"

namespace ledgora {

// The bank-ledger rows of the bank reconciliation: 勾对, 日期, 单据编号, 摘要, 往来单位, 收入, 支出.
class BankLedgerModel : public BankRowsModel<BankReconciliation::LedgerRow> {
public:
    enum Column { Ticked, Date, Number, Summary, Partner, In, Out, ColumnCount };

    using BankRowsModel::BankRowsModel;

protected:
    QStringList headings() const override;
    QStringList texts(const BankReconciliation::LedgerRow &row) const override;
    bool ticked(const BankReconciliation::LedgerRow &row) const override { return row.statementId != 0; }
    QVariant tip(const BankReconciliation::LedgerRow &row, int column) const override;
};

} // namespace ledgora
