/*
 * Edits the voucher lines. It puts a picked subject into a row, deletes a row and closes the gap,
 * checks typed amounts, keeps the total and settlement amount current, sets the partner and
 * fetches a fresh number. Every write the program makes to cells runs with m_filling set through
 * QScopedValueRollback, so cellEdited() can tell it apart from typing. Rows with edited amounts
 * collect in m_pendingEdits. They are checked once the event loop turns, or earlier when an action
 * calls flushEdits() first.
 */
#include "VoucherWindow.h"

#include "VoucherPickers.h"
#include "basedata/accounts/BaseDataAccounts.h"
#include "common/Guarded.h"
#include "common/Messenger.h"
#include "platform/AppClock.h"
#include "vouchers/DocumentNumbers.h"
#include "vouchers/PostingService.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace ledgora {

namespace {

struct PickedSubject {
    bool accepted = false;
    QString id;
    QString name;
    QString amount;
    QString remark;
};

// Account kinds bring back the amount and memo entered in the account picker. Category kinds
// choose income or expense categories and always fill an amount of "0" and an empty remark.
PickedSubject pickFor(Books &books, const VoucherKind &kind, QWidget *parent) {
    PickedSubject picked;
    if (kind.lines == VoucherKind::Lines::Accounts) {
        const AccountChoice choice = pickAccount(books, parent);
        picked = {choice.accepted, QString::number(choice.id), choice.name, choice.amount.toFixed(),
                  choice.memo};
    } else {
        const auto categories = kind.lines == VoucherKind::Lines::IncomeCategories
                                    ? CategoryService::Kind::Income
                                    : CategoryService::Kind::Expense;
        const SubjectChoice choice = pickCategory(books, parent, categories);
        picked = {choice.accepted, QString::number(choice.id), choice.name, QStringLiteral("0"), QString()};
    }
    return picked;
}

} // namespace

void VoucherWindow::pickLine() {
    if (isViewMode() || !m_pickAction)
        return;
    flushEdits();
    const PickedSubject picked = pickFor(m_books, kindInfo(), this);
    if (!picked.accepted)
        return;
    // A current row that already has a subject is replaced. Otherwise the first row with a blank
    // subject is used: with rows 0 and 1 filled and the cursor on an empty row 5, the subject
    // lands in row 2. When all 15 rows are full, the pick is dropped.
    int row = m_grid->currentRow();
    if (row < 0 || cellText(row, 1).trimmed().isEmpty()) {
        row = -1;
        for (int r = 0; r < LineCount && row < 0; ++r) {
            if (cellText(r, 1).trimmed().isEmpty())
                row = r;
        }
    }
    if (row < 0)
        return;
    {
        // Without m_filling, writing the amount cell would queue it as a user edit.
        const QScopedValueRollback<bool> filling(m_filling, true);
        setLineId(row, picked.id);
        setCellText(row, 1, picked.name);
        setCellText(row, 2, picked.amount);
        setCellText(row, 3, picked.remark);
    }
    recomputeTotal();
}

void VoucherWindow::deleteSelectedLine() {
    if (isViewMode())
        return;
    flushEdits();
    const int row = m_grid->currentRow();
    if (row < 0 || !Messenger::instance().ask({QStringLiteral("确定要删除此条记录吗?")}))
        return;
    {
        const QScopedValueRollback<bool> filling(m_filling, true);
        // m_filling covers every cell the virtual removeLine writes, including the moved lines.
        removeLine(row);
    }
    recomputeTotal();
}

// Column 0 is neither checked for emptiness nor moved. A line counts as empty only when its other
// cells are blank and its id is empty.
void VoucherWindow::removeLine(int row) {
    const int columns = m_grid->columnCount();
    putLine(row, VoucherLine());
    auto empty = [this, columns](int r) {
        for (int column = 1; column < columns; ++column) {
            if (!cellText(r, column).trimmed().isEmpty())
                return false;
        }
        return lineId(r).isEmpty();
    };
    // One pass from line 2 down: a line moves up when the one above is empty, its id going with it.
    for (int r = 1; r < LineCount; ++r) {
        // Example: rows 0 to 4 filled and row 1 deleted. At r=2 row 2 moves up into row 1 and
        // leaves row 2 empty, then rows 3 and 4 follow in the same way. Rows 0 to 3 end up filled
        // and row 4 empty.
        if (empty(r) || !empty(r - 1))
            continue;
        for (int column = 1; column < columns; ++column)
            setCellText(r - 1, column, cellText(r, column));
        setLineId(r - 1, lineId(r));
        for (int column = 1; column < columns; ++column)
            setCellText(r, column, QString());
        setLineId(r, QString());
    }
}

void VoucherWindow::cellEdited(int row, int column) {
    // Only typed changes to the amount column are checked; name and remark edits are not.
    if (m_filling || column != m_amountColumn)
        return;
    // Looked at once the editor has gone: a message shown while it commits would reopen the commit.
    if (m_pendingEdits.isEmpty())
        QTimer::singleShot(0, this, [this] { flushEdits(); });
    m_pendingEdits.insert(row);
}

void VoucherWindow::flushEdits() {
    if (m_pendingEdits.isEmpty())
        return;
    // The set is emptied before checking, so a nested call finds nothing to repeat. Sorting shows
    // messages and corrections from top to bottom.
    QList<int> rows = m_pendingEdits.values();
    m_pendingEdits.clear();
    std::sort(rows.begin(), rows.end());
    {
        const QScopedValueRollback<bool> filling(m_filling, true);
        for (const int row : rows) {
            const QString text = cellText(row, m_amountColumn);
            const std::optional<Money> amount = Money::parse(text);
            // An unreadable amount gets the kind's amount message and an emptied cell. Text with a
            // dot is rewritten through toShortest(); other readable text stays as typed.
            if (!amount) {
                Messenger::instance().message(PostingService::amountCellText(m_kind));
                setCellText(row, m_amountColumn, QString());
            } else if (text.contains(QLatin1Char('.'))) {
                setCellText(row, m_amountColumn, amount->toShortest());
            }
        }
    }
    recomputeTotal();
}

// Only rows that isPresent() accepts are summed. The first unreadable amount shows a message,
// empties that cell and returns false, leaving m_total and the label at their previous values.
// Example: amounts 12.5 and 3 give a total of 15.5, which also fills the settlement amount when
// that field exists and is enabled.
bool VoucherWindow::recomputeTotal() {
    Money sum;
    for (int row = 0; row < LineCount; ++row) {
        if (!isPresent(row))
            continue;
        const std::optional<Money> amount = Money::parse(cellText(row, m_amountColumn));
        if (!amount) {
            Messenger::instance().message(Money::InvalidText);
            const QScopedValueRollback<bool> filling(m_filling, true);
            setCellText(row, m_amountColumn, QString());
            return false;
        }
        sum += *amount;
    }
    m_total = sum;
    m_totalLabel->setText(QStringLiteral("合计金额： ") + sum.toFixed());
    if (m_settlementAmount && m_settlementAmount->isEnabled())
        m_settlementAmount->setText(sum.toFixed());
    return true;
}

void VoucherWindow::pickVoucherPartner() {
    if (!m_partner || isViewMode())
        return;
    const PartnerPick pick = voucherwindows::pickVoucherPartner(m_books, m_partnerHooks, this);
    // Picking a group is refused with a message. A partner sets both the shown name and
    // m_partnerId; picking nothing leaves both as they were.
    switch (pick.outcome) {
    case PartnerPick::Outcome::Nothing:
        return;
    case PartnerPick::Outcome::Group:
        Messenger::instance().message(QStringLiteral("不能选择一个分类做为往来单位。"));
        return;
    case PartnerPick::Outcome::Partner:
        m_partner->setText(pick.name);
        m_partnerId = QString::number(pick.id);
        return;
    }
}

void VoucherWindow::putFreshNumber() {
    // The next number depends on this kind and today's date from AppClock.
    guarded([this] { m_number->setText(DocumentNumbers::next(m_db, m_kind, AppClock::today())); });
}

} // namespace ledgora
