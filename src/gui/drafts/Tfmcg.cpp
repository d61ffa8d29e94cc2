/*
 * Builds and runs the draft list window. rebuild refills the grid and m_rows together from
 * DraftList::list, so a grid row index is also an index into m_rows. The filter box, the show
 * event, selectFilter and RefreshOnChange on voucher changes all lead to rebuild. Reopen and
 * delete check the selection through DraftList::refusal and then act on the row's id. Reopening
 * goes through m_opener, which setVoucherOpener may replace, and a draft that was posted from its
 * window can then be removed.
 */
#include "Tfmcg.h"

#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/RefreshOnChange.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// Widths of the date, type name and summary columns, in grid column order; their sum also sets the
// grid's minimum width below.
constexpr int ColumnWidths[] = {166, 93, 146};

} // namespace

Tfmcg::Tfmcg(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_books(books), m_db(books.db()),
      m_opener([&books](VoucherKind::Id kind, voucherwindows::Mode mode, qint64 id, QWidget *owner) {
          return voucherwindows::open(books, kind, mode, id, owner);
      }) {
    look::setUpWindow(this, QStringLiteral("Tfmcg"), QStringLiteral("草稿"));

    auto *filterCaption = new QLabel(QStringLiteral("单据类型："), this);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cb_djtype"));
    m_filter->addItems(DraftList::filters());
    m_filter->setMinimumWidth(160);
    filterCaption->setBuddy(m_filter);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("sg_cg"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("日期"), QStringLiteral("单据名称"), QStringLiteral("摘要")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setMinimumSectionSize(40);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < 3; ++column)
        m_grid->setColumnWidth(column, ColumnWidths[column]);
    // The minimum width is the three column widths (166 + 93 + 146 = 405) plus 2 and a vertical
    // scroll bar's width, so all three columns fit beside the scroll bar.
    m_grid->setMinimumSize(166 + 93 + 146 + 2 + m_grid->verticalScrollBar()->sizeHint().width(), 300);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lbl_count"));

    QPushButton *reopen = look::button(QStringLiteral("调出"), QStringLiteral("sButton1"), this, 84);
    QPushButton *remove = look::button(QStringLiteral("删除"), QStringLiteral("sButton2"), this, 84);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton3"), this, 84);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterCaption);
    filterRow->addWidget(m_filter);
    filterRow->addStretch();

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(reopen);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);

    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(m_grid, 1);
    body->addLayout(buttons);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(8);
    root->addLayout(filterRow);
    root->addLayout(body, 1);
    root->addWidget(m_count);
    // SetFixedSize holds the window at its layout's size hint, so the dialog cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pm_cg"));
    QAction *reopenItem = menu->addAction(QStringLiteral("调出"));
    reopenItem->setObjectName(QStringLiteral("mi_reopen"));
    QAction *deleteItem = menu->addAction(QStringLiteral("删除"));
    deleteItem->setObjectName(QStringLiteral("mi_delete"));
    connect(reopenItem, &QAction::triggered, this, &Tfmcg::reopenSelected);
    connect(deleteItem, &QAction::triggered, this, &Tfmcg::deleteSelected);
    // For a table the requested position is in viewport coordinates, so it is mapped from the
    // viewport to place the menu at the click.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(m_grid->viewport()->mapToGlobal(at)); });

    // activated fires only on a user's choice, not on setCurrentIndex, which is why selectFilter
    // calls rebuild itself.
    connect(m_filter, &QComboBox::activated, this, [this] { rebuild(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &Tfmcg::reopenSelected);
    connect(reopen, &QPushButton::clicked, this, &Tfmcg::reopenSelected);
    connect(remove, &QPushButton::clicked, this, &Tfmcg::deleteSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // After a voucher change the list is rebuilt keeping the current row; rebuild clamps it, so
    // deleting the last of 5 rows (row 4) leaves 4 rows with row 3 selected.
    new RefreshOnChange(books, BookChange::Vouchers, this, [this] { rebuild(m_grid->currentRow()); });
}

void Tfmcg::setVoucherOpener(VoucherOpener opener) {
    m_opener = std::move(opener);
}

void Tfmcg::selectFilter(const QString &entry) {
    const int index = m_filter->findText(entry);
    // An entry that is not in the box falls back to the first entry.
    m_filter->setCurrentIndex(index < 0 ? 0 : index);
    rebuild();
}

QString Tfmcg::filter() const {
    return m_filter->currentText();
}

void Tfmcg::showEvent(QShowEvent *event) {
    // Rebuilding on every show keeps the list current even when selectFilter already filled it
    // before exec.
    rebuild();
    QDialog::showEvent(event);
}

void Tfmcg::rebuild(int selectRow) {
    // The grid and m_rows are cleared first and listing starts default-constructed, so whatever
    // the guarded call leaves in listing is what gets shown.
    m_grid->setRowCount(0);
    m_rows.clear();
    DraftList::Listing listing;
    guarded([&] { listing = DraftList::list(m_db, filter()); });
    m_rows = std::move(listing.rows);
    const int count = static_cast<int>(m_rows.size());
    m_grid->setRowCount(count);
    // The count label gets both the number of rows listed and listing.allCount.
    m_count->setText(DraftList::countText(count, listing.allCount));
    for (int i = 0; i < count; ++i)
        showRow(i, m_rows[static_cast<size_t>(i)]);
    // qBound keeps the selection in range: -1 (no current row) becomes 0, and 7 with 5 rows
    // becomes 4.
    if (count > 0)
        m_grid->selectRow(qBound(0, selectRow, count - 1));
}

void Tfmcg::showRow(int gridRow, const DraftList::Row &row) {
    // Cell order matches the headings; each cell also carries its text as a tooltip, so text cut
    // off by the fixed column width can still be read.
    const QString cells[] = {row.date, row.type, row.summary};
    for (int column = 0; column < 3; ++column) {
        auto *item = new QTableWidgetItem(cells[column]);
        item->setToolTip(cells[column]);
        m_grid->setItem(gridRow, column, item);
    }
}

void Tfmcg::reopenSelected() {
    const int count = static_cast<int>(m_rows.size());
    const int selected = m_grid->currentRow();
    // DraftList::refusal decides from the row count and the current row whether the action may
    // run; a non-empty text is shown instead of acting.
    if (const QString refusal = DraftList::refusal(DraftList::Action::Reopen, count, selected);
        !refusal.isEmpty()) {
        Messenger::instance().message(refusal);
        return;
    }
    // Copied rather than referenced, so the draft stays valid if m_rows is rebuilt while the
    // voucher window is open.
    const DraftList::Row draft = m_rows[static_cast<size_t>(selected)];
    // The draft's type text picks its voucher kind; an unknown type ends here without a message.
    const VoucherKind *kind = VoucherKind::byTypeValue(draft.type);
    if (!kind)
        return;

    // Only when the voucher window reports Posted is the user asked whether to remove the draft.
    if (m_opener(kind->id, voucherwindows::Mode::Draft, draft.id, this) != voucherwindows::Outcome::Posted)
        return;
    if (Messenger::instance().ask({DraftList::PostedQuestion}))
        guarded([&] { DraftList::remove(m_db, draft.id); });
}

void Tfmcg::deleteSelected() {
    const int count = static_cast<int>(m_rows.size());
    const int selected = m_grid->currentRow();
    if (const QString refusal = DraftList::refusal(DraftList::Action::Delete, count, selected);
        !refusal.isEmpty()) {
        Messenger::instance().message(refusal);
        return;
    }
    if (!Messenger::instance().ask({DraftList::DeleteQuestion}))
        return;
    // The id is read from m_rows at the checked index; the grid is not edited here, so the row
    // leaves the list only when rebuild runs again.
    guarded([&] { DraftList::remove(m_db, m_rows[static_cast<size_t>(selected)].id); });
}

} // namespace ledgora
