/*
 * A flat table model over a vector of CashFlowRow values, which setRows replaces whole inside a
 * model reset. data formats dates through ReportTexts and amounts with toFixed. It colours the
 * whole row red or black according to the row's red flag and right-aligns the two money columns.
 * headerData takes captions in Column order.
 */
#include "CashFlowModel.h"

#include "reports/ReportTexts.h"

#include <QColor>

namespace ledgora {

QStringList CashFlowModel::captions() {
    return {QStringLiteral("单据编号"), QStringLiteral("日期"),   QStringLiteral("摘要"),
            QStringLiteral("单据类别"), QStringLiteral("经手人"), QStringLiteral("金额"),
            QStringLiteral("余额"),     QStringLiteral("说明"),   QStringLiteral("录入员")};
}

void CashFlowModel::setRows(std::vector<CashFlowRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CashFlowModel::rowCount(const QModelIndex &parent) const {
    // The table is flat, so any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CashFlowModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CashFlowModel::data(const QModelIndex &index, int role) const {
    // Rows outside the vector return an empty variant instead of reading past its end.
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const CashFlowRow &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return row.number;
        case Date:
            return ReportTexts::dateText(row.date);
        case Summary:
            return row.summary;
        case Kind:
            return row.kind;
        case Handler:
            return row.handler;
        case Amount:
            return row.amount.toFixed();
        case Balance:
            return row.balance.toFixed();
        case Remark:
            return row.remark;
        case Typer:
            return row.typer;
        default:
            return {};
        }
    case Qt::ForegroundRole:
        // The foreground colour applies to every column of the row alike.
        return row.red ? QColor(Qt::red) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        if (index.column() == Amount || index.column() == Balance)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CashFlowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // captions() builds a fresh list on each call, and its order must match the Column enum. Other
    // sections, other roles and vertical headers fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return captions().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ledgora
