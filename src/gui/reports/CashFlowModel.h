#pragma once

#include "reports/CashFlowRow.h"

#include <QAbstractTableModel>
#include <vector>

namespace ledgora {

// The cash-flow ledger's rows for the grid: 单据编号, 日期, 摘要, 单据类别, 经手人, 金额, 余额, 说明, 录入员.
// Rows of a reversed voucher and reversing rows are red.
class CashFlowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Date, Summary, Kind, Handler, Amount, Balance, Remark, Typer, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    static QStringList captions();

    void setRows(std::vector<CashFlowRow> rows);
    const std::vector<CashFlowRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CashFlowRow> m_rows;
};

} // namespace ledgora
