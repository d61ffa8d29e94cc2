/*
 * Serves a list of partner balance rows to a Qt view as three fixed columns. setRows replaces the
 * whole list with a model reset, while setLimits only re-signals the bold role, so the view
 * redraws which rows are bold without rebuilding them. Every cell lookup goes through row(), which
 * turns an out-of-range row into an empty value.
 */
#include "PartnerBalanceModel.h"

#include "reports/PartnerReconciliation.h"

#include <QBrush>

namespace ledgora {

void PartnerBalanceModel::setRows(std::vector<PartnerBalanceRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PartnerBalanceModel::setLimits(Money receivable, Money payable) {
    m_receivableLimit = receivable;
    m_payableLimit = payable;
    // Only BoldRole depends on the limits, so the whole grid is announced with just that role;
    // with no rows there is no valid index range to name.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {BoldRole});
}

const PartnerBalanceRow *PartnerBalanceModel::row(int index) const {
    // Null for any index outside 0..rowCount()-1, including the -1 of an invalid QModelIndex;
    // data() relies on this to return nothing for such cells.
    return index >= 0 && index < rowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

int PartnerBalanceModel::rowCount(const QModelIndex &parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PartnerBalanceModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PartnerBalanceModel::data(const QModelIndex &index, int role) const {
    const PartnerBalanceRow *r = row(index.row());
    if (!r)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Name:
            return r->name;
        case Receivable:
            return r->receivable.toFixed();
        case Payable:
            return r->payable.toFixed();
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == Name ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignRight | Qt::AlignVCenter);
    case BoldRole:
        // Whether the row reaches its alert amount is decided by PartnerReconciliation from the
        // limits last given to setLimits; ReportRowDelegate reads this role to bold the row.
        return PartnerReconciliation::isBold(*r, m_receivableLimit, m_payableLimit);
    case Qt::ForegroundRole:
        // Always black, so the delegate also keeps black text on the selection colour.
        return QBrush(Qt::black);
    default:
        return {};
    }
}

QVariant PartnerBalanceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name:
        return QStringLiteral("单位全名");
    case Receivable:
        return QStringLiteral("应收款");
    case Payable:
        return QStringLiteral("应付款");
    default:
        return {};
    }
}

} // namespace ledgora
