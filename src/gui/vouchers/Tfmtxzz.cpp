/*
 * Transfer voucher window. Its grid holds a paying account, a receiving account, an amount and a
 * remark per line, and one account combo box is moved over whichever account cell is selected.
 * Selecting a cell places and shows the combo. Choosing an entry writes the account name into the
 * cell and its id into the line id (paying) or into m_receivingIds (receiving), then recomputes
 * the total. The base class's per-row hooks are overridden so that reading, writing and removing
 * lines carry the receiving id along.
 */
#include "Tfmtxzz.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QTableWidget>

namespace ledgora {

namespace {

// Column 0 is the line number. These indices follow the paired layout that the base grid builds
// for this kind.
constexpr int PayingColumn = 1;
constexpr int ReceivingColumn = 2;
constexpr int AmountColumn = 3;
constexpr int RemarkColumn = 4;

} // namespace

const QString Tfmtxzz::NoAccountText = QStringLiteral("无");

Tfmtxzz::Tfmtxzz(Books &books, QWidget *parent) : VoucherWindow(books, VoucherKind::Id::Transfer, parent) {
    // Being a child of the grid's viewport lets visualItemRect coordinates place the combo exactly
    // over a cell.
    m_accounts = new QComboBox(m_grid->viewport());
    m_accounts->setObjectName(QStringLiteral("cbe_jhd_zh"));
    fillAccountList(m_accounts);
    // Appended after all accounts, so this entry is always the last index, and accountChosen
    // relies on that.
    m_accounts->addItem(NoAccountText);
    m_accounts->hide();
    connect(m_accounts, &QComboBox::activated, this, &Tfmtxzz::accountChosen);
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { cellSelected(row, column); });
    // A click on the cell that is already current brings the list back after it was hidden.
    connect(m_grid, &QTableWidget::cellClicked, this, &Tfmtxzz::cellSelected);
    // The list opens only when an account cell is chosen.
    m_grid->setCurrentCell(0, 0);
}

// A line is complete only with both accounts. A line with just one still counts as handed over, so
// voucher() keeps it.
bool Tfmtxzz::isPresent(int row) const {
    return !cellText(row, PayingColumn).trimmed().isEmpty() &&
           !cellText(row, ReceivingColumn).trimmed().isEmpty();
}

bool Tfmtxzz::isHandedOver(int row) const {
    return !cellText(row, PayingColumn).trimmed().isEmpty() ||
           !cellText(row, ReceivingColumn).trimmed().isEmpty();
}

VoucherLine Tfmtxzz::lineAt(int row) const {
    VoucherLine line;
    line.subjectId = lineId(row);
    line.subjectName = cellText(row, PayingColumn);
    // .at throws std::out_of_range for a row outside 0 to LineCount-1.
    line.pairedAccountId = m_receivingIds.at(static_cast<size_t>(row));
    line.pairedAccount = cellText(row, ReceivingColumn);
    line.amountText = cellText(row, AmountColumn);
    line.remark = cellText(row, RemarkColumn);
    return line;
}

void Tfmtxzz::putLine(int row, const VoucherLine &line) {
    setLineId(row, line.subjectId);
    m_receivingIds.at(static_cast<size_t>(row)) = line.pairedAccountId;
    setCellText(row, PayingColumn, line.subjectName);
    setCellText(row, ReceivingColumn, line.pairedAccount);
    setCellText(row, AmountColumn, line.amountText);
    setCellText(row, RemarkColumn, line.remark);
}

void Tfmtxzz::removeLine(int row) {
    // Shifts every line below the removed row up by one. Removing 0-based row 2 copies rows 3 and
    // on into 2 and on, then clears the last row.
    for (int r = row; r + 1 < LineCount; ++r)
        putLine(r, lineAt(r + 1));
    putLine(LineCount - 1, VoucherLine());
    // Places the combo again, since the content of the current cell changed under it.
    cellSelected(m_grid->currentRow(), m_grid->currentColumn());
}

void Tfmtxzz::enterViewMode() {
    m_accounts->hide();
}

void Tfmtxzz::cellSelected(int row, int column) {
    if (isViewMode() || row < 0 || (column != PayingColumn && column != ReceivingColumn)) {
        m_accounts->hide();
        return;
    }
    m_row = row;
    m_column = column;
    const QString account = cellText(row, column).trimmed();
    // findData matches the plain name kept as item data, not the indented display text. A name not
    // in the list gives -1, an empty selection.
    m_accounts->setCurrentIndex(account.isEmpty() ? -1 : m_accounts->findData(account));
    m_accounts->setGeometry(m_grid->visualItemRect(m_grid->item(row, column)));
    m_accounts->show();
    m_accounts->setFocus();
}

void Tfmtxzz::accountChosen(int index) {
    // Does nothing before any account cell has been chosen, or when no entry is activated.
    if (m_row < 0 || index < 0)
        return;
    {
        // m_filling is true while the cells are written and is restored on leaving the block, so
        // the total is recomputed once afterwards with the flag back to its old value.
        const QScopedValueRollback<bool> filling(m_filling, true);
        // The last entry is NoAccountText: it clears the whole line, amount and remark included,
        // and hides the list.
        if (index == m_accounts->count() - 1) {
            putLine(m_row, VoucherLine());
            m_accounts->hide();
        } else {
            const QString id = m_accounts->itemData(index, AccountIdRole).toString();
            if (m_column == PayingColumn)
                setLineId(m_row, id);
            else
                m_receivingIds.at(static_cast<size_t>(m_row)) = id;
            // The cell gets the unindented name from the item's user data.
            setCellText(m_row, m_column, m_accounts->itemData(index).toString());
        }
    }
    recomputeTotal();
}

} // namespace ledgora
