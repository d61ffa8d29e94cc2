#pragma once

#include "reports/PartnerLedgerRow.h"

#include <QAbstractTableModel>
#include <vector>

namespace ledgora {

// The detail ledger grid: 日期, 单据编号, 摘要, 增加, 减少, 应收余额; a reversed voucher's rows in red.
class PartnerLedgerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Number, Summary, Debit, Credit, Balance, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<PartnerLedgerRow> rows);
    const std::vector<PartnerLedgerRow> &rows() const { return m_rows; }
    const PartnerLedgerRow *row(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QStringList titles();
    // The texts of a row as the grid and the print-out show them.
    static QStringList cells(const PartnerLedgerRow &row);

private:
    std::vector<PartnerLedgerRow> m_rows;
};

} // namespace ledgora
