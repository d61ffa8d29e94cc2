/*
 * Turns a list of JournalRow values into a read-only table with four columns. setRows replaces all
 * the rows at once. data gives each cell's display text, a fixed black text colour and a
 * per-column alignment. headerData gives the captions in column order, so the Column enum and
 * captions() must stay in step.
 */
#include "JournalModel.h"

#include <QColor>

namespace ledgora {

// Builds a new list on each call, indexed by Column: Kind, Number, Summary, Amount.
QStringList JournalModel::captions() {
    return {QStringLiteral("单据类型"), QStringLiteral("单据编号"), QStringLiteral("摘要"),
            QStringLiteral("金额")};
}

void JournalModel::setRows(std::vector<JournalRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int JournalModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JournalModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalModel::data(const QModelIndex &index, int role) const {
    // An index past the end gives an empty QVariant instead of reading outside m_rows.
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const JournalRow &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Kind:
            return row.kind;
        case Number:
            return row.number;
        case Summary:
            return row.summary;
        case Amount:
            return row.amount.toFixed();
        default:
            return {};
        }
    case Qt::ForegroundRole:
        // Always black, so ReportGrid's delegate also keeps selected journal rows black.
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        // Amounts are right-aligned and every other column is left-aligned; all cells are centred
        // vertically.
        return int((index.column() == Amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Only horizontal display captions come from captions(); every other request goes to the base
// class.
QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return captions().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ledgora
