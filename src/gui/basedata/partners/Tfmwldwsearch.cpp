/*
 * Searches partners in a two-page dialog. Page 0 collects conditions in one of two modes: exact,
 * by number alone, or combined, over phone, contact, name, bank account and address. Page 1 shows
 * the hits in a grid. The dialog moves to page 1 only when a search succeeds. m_hits holds the
 * hits in the grid's row order, so a grid row number indexes m_hits directly. A modify reruns the
 * search quietly and restores the row. A double-click opens the ledger, or, when the partner
 * window is on screen as a picker, selects the hit there and closes both dialogs.
 */
#include "Tfmwldwsearch.h"

#include "HeaderPanels.h"
#include "PartnerDialogs.h"
#include "Tfmwldw.h"
#include "auth/Rights.h"
#include "basedata/partners/PartnerTreeKeys.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/ReturnKeyFilter.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace ledgora {

namespace {

QLabel *pageTitle(const QString &text, QWidget *parent) {
    auto *title = new QLabel(text, parent);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor(16, 37, 127));
    title->setPalette(palette);
    return title;
}

} // namespace

// Editing needs the Partners right, and a failed rights check counts as no right. Without it the
// modify button is hidden and the context action is disabled. The dialog starts in exact mode.
Tfmwldwsearch::Tfmwldwsearch(Books &books, PartnerHooks hooks, Tfmwldw *partnerWindow, QWidget *parent)
    : QDialog(parent, look::SizableDialog), m_db(books.db()), m_hooks(std::move(hooks)),
      m_partnerWindow(partnerWindow) {
    look::setUpWindow(this, QStringLiteral("Tfmwldwsearch"), QStringLiteral("往来单位搜索"));

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pc_search"));
    m_pages->addWidget(buildConditions());
    m_pages->addWidget(buildResults());

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->addWidget(m_pages);
    resize(720, 440);

    m_canModify =
        quietValue([&books] { return books.can(QString::fromUtf8(Rights::Partners)); }).value_or(false);
    m_modify->setVisible(m_canModify);
    m_modifyAction->setEnabled(m_canModify);
    chooseMode(true);
}

QWidget *Tfmwldwsearch::buildConditions() {
    auto *page = new QWidget(this);
    m_exact = new QRadioButton(QStringLiteral("精确查找"), page);
    m_exact->setObjectName(QStringLiteral("rb_exact"));
    m_combined = new QRadioButton(QStringLiteral("模糊组合查找"), page);
    m_combined->setObjectName(QStringLiteral("rb_combined"));
    m_exact->setChecked(true);

    auto *keys = new ReturnKeyFilter(this);
    // Return in any box moves focus to the next widget, so the keyboard can walk down the fields.
    const auto edit = [page, keys, this](const char *name) {
        auto *box = new QLineEdit(page);
        box->setObjectName(QString::fromLatin1(name));
        keys->on(box, [this] { focusNextChild(); });
        return box;
    };
    m_number = edit("edit_bh");
    m_phone = edit("edit_lxdh");
    m_contact = edit("edit_lxr");
    m_name = edit("edit_dwmc");
    m_bankAccount = edit("edit_yhzh");
    m_address = edit("edit_lxdz");

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(8);
    // Each radio button spans all three columns. Empty column 0 (at least 22 wide) indents the
    // labels and boxes under their mode. Row 2 is only a gap between the two groups.
    fields->setColumnMinimumWidth(0, 22);
    fields->addWidget(m_exact, 0, 0, 1, 3);
    const auto addRow = [&](int line, const char *text, QLineEdit *box) {
        auto *label = new QLabel(QString::fromUtf8(text), page);
        label->setBuddy(box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(label, line, 1);
        fields->addWidget(box, line, 2);
    };
    addRow(1, "编号：", m_number);
    fields->setRowMinimumHeight(2, 10);
    fields->addWidget(m_combined, 3, 0, 1, 3);
    addRow(4, "联系电话：", m_phone);
    addRow(5, "联系人：", m_contact);
    addRow(6, "单位名称：", m_name);
    addRow(7, "银行帐号：", m_bankAccount);
    addRow(8, "联系地址：", m_address);
    fields->setColumnStretch(2, 1);

    auto *next = look::fittedButton(QStringLiteral("下一步"), QStringLiteral("sButton1"), page);
    auto *close = look::fittedButton(QStringLiteral("关闭"), QStringLiteral("sButton2"), page);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(pageTitle(QStringLiteral("搜索条件"), page));
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_exact, &QRadioButton::clicked, this, [this] { chooseMode(true); });
    connect(m_combined, &QRadioButton::clicked, this, [this] { chooseMode(false); });
    connect(next, &QPushButton::clicked, this, &Tfmwldwsearch::search);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *Tfmwldwsearch::buildResults() {
    auto *page = new QWidget(this);
    m_model = new QStandardItemModel(0, 5, page);
    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("sg_wldw"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setWordWrap(false);
    m_panels = new HeaderPanels({QStringLiteral("编号"), QStringLiteral("单位名称"), QStringLiteral("联系人"),
                                 QStringLiteral("联系电话"), QStringLiteral("联系地址")},
                                m_grid, page);
    // The widths go to the five columns in the order of the titles above.
    m_panels->setWidths({100, 200, 80, 120, 200});

    m_count = new QLabel(QStringLiteral("记录总数：0"), page);
    m_count->setObjectName(QStringLiteral("lbl_count"));
    m_modify = look::fittedButton(QStringLiteral("修改"), QStringLiteral("sButton3"), page);
    auto *ledger = look::fittedButton(QStringLiteral("往来明细帐"), QStringLiteral("sButton4"), page);
    auto *back = look::fittedButton(QStringLiteral("上一步"), QStringLiteral("sButton5"), page);
    auto *close = look::fittedButton(QStringLiteral("关闭"), QStringLiteral("sButton6"), page);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_count);
    buttons->addStretch();
    for (QPushButton *button : {m_modify, ledger, back, close})
        buttons->addWidget(button);

    auto *grid = new QVBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(m_panels);
    grid->addWidget(m_grid, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(pageTitle(QStringLiteral("搜索结果"), page));
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    m_modifyAction = new QAction(QStringLiteral("修改"), this);
    auto *menu = new QMenu(this);
    menu->addAction(m_modifyAction);
    connect(m_modifyAction, &QAction::triggered, this, &Tfmwldwsearch::modifyCurrent);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->popup(m_grid->viewport()->mapToGlobal(pos)); });
    connect(m_modify, &QPushButton::clicked, this, &Tfmwldwsearch::modifyCurrent);
    connect(ledger, &QPushButton::clicked, this, &Tfmwldwsearch::openLedger);
    // Going back keeps both the typed conditions and the current hits.
    connect(back, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(0); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &Tfmwldwsearch::hitActivated);
    return page;
}

bool Tfmwldwsearch::showingResults() const {
    return m_pages->currentIndex() == 1;
}

void Tfmwldwsearch::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    m_panels->syncColumns();
}

// Exact mode enables only the number box; combined mode enables the other five. Focus goes to the
// first enabled box.
void Tfmwldwsearch::chooseMode(bool exact) {
    m_exact->setChecked(exact);
    m_combined->setChecked(!exact);
    m_number->setEnabled(exact);
    for (QLineEdit *box : {m_phone, m_contact, m_name, m_bankAccount, m_address})
        box->setEnabled(!exact);
    (exact ? m_number : m_phone)->setFocus();
}

void Tfmwldwsearch::search() {
    // On failure the dialog stays on the conditions page so the conditions can be changed.
    if (run(false)) {
        m_pages->setCurrentIndex(1);
        m_grid->setFocus();
    }
}

// Runs the search of the chosen mode; `quiet` re-reads the hits without the "nothing found" text.
bool Tfmwldwsearch::run(bool quiet) {
    PartnerSearch::Result result;
    const bool searched = guarded([&] {
        if (m_exact->isChecked()) {
            result = PartnerSearch::exact(m_db, m_number->text());
        } else {
            PartnerSearch::Criteria criteria;
            criteria.phone = m_phone->text();
            criteria.contact = m_contact->text();
            criteria.name = m_name->text();
            criteria.bankAccount = m_bankAccount->text();
            criteria.address = m_address->text();
            result = PartnerSearch::combined(m_db, criteria);
        }
    });
    // A failed query returns false even in quiet mode, and the old hits and grid stay as they
    // were.
    if (!searched)
        return false;
    // In quiet mode a result that is not ok still replaces m_hits and the grid with its hits.
    if (!result.ok() && !quiet) {
        Messenger::instance().message(result.message);
        return false;
    }
    m_hits = std::move(result.hits);
    fillGrid();
    return true;
}

void Tfmwldwsearch::fillGrid() {
    // The model is rebuilt from scratch so that row i always shows m_hits[i]; currentHit and
    // hitActivated rely on this. The first row is selected so the buttons have a hit to act on.
    m_model->removeRows(0, m_model->rowCount());
    for (const PartnerSearch::Hit &hit : m_hits) {
        QList<QStandardItem *> row;
        for (const QString &text : {hit.number, hit.name, hit.contact, hit.phone, hit.address})
            row << new QStandardItem(text);
        m_model->appendRow(row);
    }
    m_count->setText(QStringLiteral("记录总数：") + QString::number(hitCount()));
    if (!m_hits.empty())
        m_grid->selectRow(0);
    m_panels->syncColumns();
}

const PartnerSearch::Hit *Tfmwldwsearch::currentHit() const {
    // With no current index it falls back to row 0. For example, three hits and no current index
    // give the first hit; zero hits give null.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    return row < hitCount() ? &m_hits[static_cast<size_t>(row)] : nullptr;
}

void Tfmwldwsearch::modifyCurrent() {
    const PartnerSearch::Hit *hit = currentHit();
    if (!m_canModify || !hit)
        return;
    // The row is saved before the dialog, because run(true) rebuilds the model and loses the
    // current index. Afterwards the row is selected again only if it still exists. Row 4 after a
    // rerun with three hits keeps fillGrid's row 0. A row of -1 (no current index, where
    // currentHit used row 0) is skipped.
    const int row = m_grid->currentIndex().row();
    if (!modifyPartnerWithDialog(this, m_db, hit->id))
        return;
    run(true);
    if (row >= 0 && row < hitCount())
        m_grid->selectRow(row);
}

void Tfmwldwsearch::openLedger() {
    const PartnerSearch::Hit *hit = currentHit();
    if (!hit) {
        Messenger::instance().message(QStringLiteral("没有往来单位记录"));
        return;
    }
    m_hooks.openLedger(this, hit->id, hit->name);
}

void Tfmwldwsearch::hitActivated(const QModelIndex &index) {
    // A stale index beyond m_hits is ignored.
    if (!index.isValid() || index.row() >= hitCount())
        return;
    if (!m_partnerWindow || !m_partnerWindow->isPickerOnScreen()) {
        openLedger();
        return;
    }
    const PartnerSearch::Hit hit = m_hits[static_cast<size_t>(index.row())];
    // If the hit's group has no node in the partner window, the dialog stays open and nothing is
    // picked.
    if (!m_partnerWindow->selectGroup(PartnerTreeKeys::groupTag(hit.parentId)))
        return;
    // The search closes first, then the partner window accepts, so its choice() reads the entry
    // just selected.
    m_partnerWindow->selectListItem(hit.id);
    accept();
    m_partnerWindow->accept();
}

} // namespace ledgora
