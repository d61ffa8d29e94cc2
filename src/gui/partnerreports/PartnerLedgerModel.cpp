/*
 * Serves one partner's ledger rows to a Qt view in six columns. cells() builds the texts of one
 * row, so the grid and any print-out built from cells() show the same strings. setRows replaces
 * all rows with a model reset, and data() colours a whole row by the row's own red flag.
 */
#include "PartnerLedgerModel.h"

#include "reports/ReportTexts.h"

#include <QBrush>

namespace ledgora {

void PartnerLedgerModel::setRows(std::vector<PartnerLedgerRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const PartnerLedgerRow *PartnerLedgerModel::row(int index) const {
    // Null for any index outside 0..rowCount()-1, so data() can return nothing for such cells.
    return index >= 0 && index < rowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

int PartnerLedgerModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PartnerLedgerModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QStringList PartnerLedgerModel::titles() {
    return {QStringLiteral("日期"), QStringLiteral("单据编号"), QStringLiteral("摘要"),
            QStringLiteral("增加"), QStringLiteral("减少"),     QStringLiteral("应收余额")};
}

QStringList PartnerLedgerModel::cells(const PartnerLedgerRow &row) {
    // An invalid shownDate leaves the date cell empty instead of formatting an invalid date.
    return {row.shownDate.isValid() ? ReportTexts::dateText(row.shownDate) : QString(),
            row.number,
            row.summary,
            row.debit.toFixed(),
            row.credit.toFixed(),
            row.balance.toFixed()};
}

QVariant PartnerLedgerModel::data(const QModelIndex &index, int role) const {
    const PartnerLedgerRow *r = row(index.row());
    // The column is checked as well because cells() is indexed with it, and QStringList::at needs
    // a valid position.
    if (!r || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Builds all six texts and returns one, so each painted cell rebuilds the row's list.
        return cells(*r).at(index.column());
    case Qt::TextAlignmentRole:
        // Debit, Credit and Balance come after Debit in the enum, so ">= Debit" right-aligns
        // exactly the three amount columns.
        return QVariant::fromValue(index.column() >= Debit ? Qt::AlignRight | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return QBrush(r->red ? QColor(Qt::red) : QColor(Qt::black));
    case Qt::ToolTipRole:
        // A long summary can be elided in its column, so its full text is offered as a tooltip.
        return index.column() == Summary ? QVariant(r->summary) : QVariant();
    default:
        return {};
    }
}

QVariant PartnerLedgerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Section bounds are checked before titles().at is used.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return titles().at(section);
}

} // namespace ledgora
