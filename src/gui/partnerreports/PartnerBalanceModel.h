/*
 * Declares the table model for the reconciliation grid: it holds the row list and the two alert
 * amounts, and it adds a custom role through which a view learns which rows to bold.
 */
#pragma once

#include "reports/PartnerBalanceRow.h"

#include <QAbstractTableModel>
#include <vector>

namespace ledgora {

// The reconciliation grid: 单位全名, 应收款, 应付款; a row is bold when the partner reaches its alert amount.
class PartnerBalanceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Receivable, Payable, ColumnCount };
    // The role that Tfmstats_wlfx hands to ReportRowDelegate; it lies above Qt::UserRole, so it
    // stays clear of Qt's own roles.
    static constexpr int BoldRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<PartnerBalanceRow> rows);
    void setLimits(Money receivable, Money payable);
    const std::vector<PartnerBalanceRow> &rows() const { return m_rows; }
    const PartnerBalanceRow *row(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<PartnerBalanceRow> m_rows;
    // The alert amounts passed to isBold; they stay default-constructed until setLimits is called.
    Money m_receivableLimit;
    Money m_payableLimit;
};

} // namespace ledgora
