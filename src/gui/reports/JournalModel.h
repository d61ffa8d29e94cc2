/*
 * Declares the table model behind each list of the cash journal; it holds its rows by value and
 * replaces them all at once.
 */
#pragma once

#include "reports/JournalRow.h"

#include <QAbstractTableModel>
#include <vector>

namespace ledgora {

// One list of the journal (receipts or payments) for its grid: 单据类型, 单据编号, 摘要, 金额.
class JournalModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // ColumnCount stays last, so it equals the number of columns; data, headerData and captions()
    // all follow this order.
    enum Column { Kind, Number, Summary, Amount, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    static QStringList captions();

    // Resets the model, so views lose their cursor; a caller that wants to keep it must restore it
    // afterwards.
    void setRows(std::vector<JournalRow> rows);
    const std::vector<JournalRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<JournalRow> m_rows;
};

} // namespace ledgora
