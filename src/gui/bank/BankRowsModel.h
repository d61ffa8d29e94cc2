/*
 * A generic read-only table model for one side of the bank reconciliation. It holds its rows by
 * value and asks the subclass for the headings, the texts of a row, whether a row is ticked, and
 * the tips. The column count is the number of headings. data maps each role to a BankGridLook
 * helper and treats column 0 as the centred tick column and the last two columns as right-aligned
 * amounts.
 */
#pragma once

#include "BankGridLook.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace ledgora {

// The rows of one side of the bank reconciliation: the tick mark first, the amounts last and right-aligned,
// the ticked rows in grey. A side gives its headings, its texts of a row and its tips.
template <typename Row> class BankRowsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full reset, so attached views drop their selection. The vector is taken by value so that
    // callers can move it in.
    void setRows(std::vector<Row> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<Row> &rows() const { return m_rows; }
    // Returns null for any out-of-range index, which data turns into an empty value. The pointer
    // is only valid until the next setRows.
    const Row *row(int index) const {
        return index >= 0 && index < rowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
    }

    int rowCount(const QModelIndex &parent = {}) const override {
        // A flat table: a valid parent has no children.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headings().size());
    }
    QVariant data(const QModelIndex &index, int role) const override {
        const Row *r = row(index.row());
        const int column = index.column();
        if (!r || column < 0 || column >= columnCount())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // texts is rebuilt for every cell on every call, and it must return at least as many
            // entries as there are headings for at() to hold.
            return texts(*r).at(column);
        case Qt::TextAlignmentRole:
            // Example: with seven headings, column 0 is centred, columns 5 and 6 are right-aligned
            // and the rest are left-aligned.
            return bankgrid::alignment(column == 0, column >= columnCount() - 2);
        case Qt::ForegroundRole:
            return bankgrid::foreground(ticked(*r));
        case Qt::ToolTipRole:
            return tip(*r, column);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only horizontal display titles are given; the vertical header gets nothing.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= columnCount())
            return {};
        return headings().at(section);
    }

protected:
    virtual QStringList headings() const = 0;
    virtual QStringList texts(const Row &row) const = 0;
    virtual bool ticked(const Row &row) const = 0;
    virtual QVariant tip(const Row &row, int column) const = 0;

private:
    std::vector<Row> m_rows;
};

} // namespace ledgora
