/*
 * Builds and drives the reconciliation dialog. The constructor lays out the date row, the
 * HeaderPanels captions above a PartnerBalanceModel grid, and the button row, then starts watching
 * the books; the first show schedules refresh(). compute() disables the main window and this one,
 * runs PartnerReconciliation::compute under a Tfmstatsing progress window, stores the result
 * without waking its own watcher, and keeps every row in m_all. showRows() then filters and sorts
 * m_all into the model. Sorting and the checkbox only re-list m_all, while refresh and book
 * changes recompute it; printing and export read the listed rows.
 */
#include "Tfmstats_wlfx.h"

#include "PartnerBalanceModel.h"
#include "PartnerReportWindows.h"
#include "ReportControls.h"
#include "Tfmstatsing.h"
#include "basedata/partners/HeaderPanels.h"
#include "books/BookState.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/RefreshOnChange.h"
#include "db/Database.h"
#include "platform/AppClock.h"
#include "printing/BandedReport.h"
#include "reports/PartnerBalanceTable.h"
#include "reports/ReportExport.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// An alert setting that Money::fromSetting cannot read counts as a default Money instead of
// failing.
Money limit(const QString &stored) {
    return Money::fromSetting(stored).value_or(Money());
}

} // namespace

Tfmstats_wlfx::Tfmstats_wlfx(Books &books, PartnerReconciliation::SortOrder &lastOrder, QWidget *parent)
    : QDialog(parent, look::MaximizableDialog), m_books(books), m_db(books.db()), m_lastOrder(lastOrder),
      m_mainWindow(parent ? parent->window() : nullptr) {
    look::setUpWindow(this, QStringLiteral("Tfmstats_wlfx"), QStringLiteral("往来对帐"));

    m_grid = new QTableView(this);
    m_model = new PartnerBalanceModel(this);
    const BookState state(m_db);
    m_model->setLimits(limit(state.receivableLimit()), limit(state.payableLimit()));
    m_grid->setModel(m_model);
    reportcontrols::prepareGrid(m_grid, PartnerBalanceModel::BoldRole);
    m_panels = new HeaderPanels(
        {QStringLiteral("单位全名"), QStringLiteral("应收款"), QStringLiteral("应付款")}, m_grid, this);
    // The panels at the two amount positions are taken as QLabels, so eventFilter can match clicks
    // against them.
    m_receivableCaption = qobject_cast<QLabel *>(m_panels->widget(PartnerBalanceModel::Receivable));
    m_payableCaption = qobject_cast<QLabel *>(m_panels->widget(PartnerBalanceModel::Payable));
    m_receivableCaption->setObjectName(QStringLiteral("sWebLabel11"));
    m_payableCaption->setObjectName(QStringLiteral("sWebLabel1"));
    for (int i = 0; i < m_panels->count(); ++i) {
        m_panels->widget(i)->setMinimumWidth(80);
        // Only the name panel stretches; the amount panels keep their size when the window is
        // resized.
        m_panels->setStretchFactor(i, i == PartnerBalanceModel::Name ? 1 : 0);
    }
    // Only these two captions sort; the name caption gets no filter.
    for (QLabel *sortCaption : {m_receivableCaption, m_payableCaption}) {
        sortCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sortCaption->setCursor(Qt::PointingHandCursor);
        sortCaption->setToolTip(QStringLiteral("点击排序"));
        sortCaption->installEventFilter(this);
    }

    QAction *refreshEntry =
        reportcontrols::popupEntry(m_grid, QStringLiteral("刷新<&R>"), QStringLiteral("R1"));
    QAction *detailEntry =
        reportcontrols::popupEntry(m_grid, QStringLiteral("往来明细<&D>"), QStringLiteral("D1"));
    QAction *printEntry =
        reportcontrols::popupEntry(m_grid, QStringLiteral("打印报表<&P>"), QStringLiteral("P1"));
    connect(refreshEntry, &QAction::triggered, this, &Tfmstats_wlfx::refresh);
    connect(detailEntry, &QAction::triggered, this, &Tfmstats_wlfx::openDetail);
    connect(printEntry, &QAction::triggered, this, &Tfmstats_wlfx::printReport);
    // A double-click and the menu entry both open the current row's ledger.
    connect(m_grid, &QTableView::doubleClicked, this, &Tfmstats_wlfx::openDetail);

    auto *table = new QVBoxLayout;
    table->setSpacing(0);
    table->addWidget(m_panels);
    table->addWidget(m_grid, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    layout->addWidget(buildTop());
    layout->addLayout(table, 1);
    layout->addWidget(buildBottom());

    reportcontrols::fitToWorkArea(this, 50, 40);
    const int amountWidth = 170;
    // This runs after fitToWorkArea, so width() is the final width. For example, a 1870-pixel
    // window gives the name panel 1870 − 340 = 1530 pixels and each amount panel 170.
    m_panels->setWidths({width() - 2 * amountWidth, amountWidth, amountWidth});
    showDefaultRange();
    // The watcher must exist before compute runs, because compute stores through m_watch->quietly;
    // the first compute comes only after the window is shown.
    m_watch = new RefreshOnChange(books, BookChange::Vouchers | BookChange::Partners, this,
                                  [this] { refreshAfterChange(); });
}

void Tfmstats_wlfx::showDefaultRange() {
    const QDate today = AppClock::today();
    // qMin covers an open period that starts after today: both fields then show today.
    m_start->setDate(qMin(BookState(m_db).periodStart(today), today));
    m_end->setDate(today);
}

Tfmstats_wlfx::~Tfmstats_wlfx() {
    // Closing through reject() (the 关闭 button or Escape) hides the dialog without a closeEvent, so
    // the destructor also enables the main window again.
    setMainWindowEnabled(true);
}

QWidget *Tfmstats_wlfx::buildTop() {
    auto *top = new QWidget(this);
    m_start = reportcontrols::dateField(QStringLiteral("date_wlfxstart"), top);
    m_end = reportcontrols::dateField(QStringLiteral("date_wlfxend"), top);
    m_showAll = new QCheckBox(QStringLiteral("不显示金额为零的单位"), top);
    m_showAll->setObjectName(QStringLiteral("cb_showall"));
    // clicked fires only on a user click. The re-list uses partner order and drops any caption
    // sort.
    connect(m_showAll, &QCheckBox::clicked, this, &Tfmstats_wlfx::showAllToggled);
    m_receivableTotal = look::label(QStringLiteral("Label2"), 1.0, true, reportcontrols::linkColour(), top);
    m_payableTotal = look::label(QStringLiteral("Label3"), 1.0, true, reportcontrols::linkColour(), top);

    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(6);
    row->addWidget(
        reportcontrols::caption(QStringLiteral("统计日期范围："), QStringLiteral("lbl_range"), top));
    row->addWidget(m_start);
    row->addWidget(reportcontrols::caption(QStringLiteral("至"), QStringLiteral("lbl_to"), top));
    row->addWidget(m_end);
    row->addSpacing(12);
    row->addWidget(m_showAll);
    row->addStretch(1);
    row->addWidget(m_receivableTotal);
    row->addSpacing(16);
    row->addWidget(m_payableTotal);
    return top;
}

QWidget *Tfmstats_wlfx::buildBottom() {
    auto *bottom = new QWidget(this);
    // Filled with the row count by showRows.
    m_count = reportcontrols::caption(QString(), QStringLiteral("Label1"), bottom);
    m_count->setMinimumWidth(100);
    QLabel *explanation =
        reportcontrols::caption(QStringLiteral("(粗体记录表示该往来单位的应收或应付款到达预计金额)"),
                                QStringLiteral("lbl_bold"), bottom);

    QPushButton *refreshButton =
        reportcontrols::button(QStringLiteral("刷新"), QStringLiteral("sBitBtn7"), bottom);
    QPushButton *detailButton =
        reportcontrols::button(QStringLiteral("往来明细"), QStringLiteral("sBitBtn8"), bottom);
    QPushButton *filterButton =
        reportcontrols::button(QStringLiteral("过滤"), QStringLiteral("sBitBtn6"), bottom);
    QPushButton *printButton =
        reportcontrols::button(QStringLiteral("打印"), QStringLiteral("sBitBtn3"), bottom);
    QPushButton *exportButton =
        reportcontrols::button(QStringLiteral("导出"), QStringLiteral("sBitBtn2"), bottom);
    QPushButton *closeButton =
        reportcontrols::button(QStringLiteral("关闭"), QStringLiteral("sBitBtn1"), bottom);
    connect(refreshButton, &QPushButton::clicked, this, &Tfmstats_wlfx::refresh);
    connect(detailButton, &QPushButton::clicked, this, &Tfmstats_wlfx::openDetail);
    connect(printButton, &QPushButton::clicked, this, &Tfmstats_wlfx::printReport);
    connect(exportButton, &QPushButton::clicked, this, &Tfmstats_wlfx::exportRows);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_count);
    row->addWidget(explanation);
    row->addStretch(1);
    for (QPushButton *button : {refreshButton, detailButton, filterButton, printButton, exportButton})
        row->addWidget(button);
    row->addSpacing(10);
    row->addWidget(closeButton);
    return bottom;
}

void Tfmstats_wlfx::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Showing the window again after a hide neither resets the dates nor recomputes.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    showDefaultRange();
    // After the window has painted, so that the progress window opens over a finished window.
    QTimer::singleShot(0, this, &Tfmstats_wlfx::refresh);
}

void Tfmstats_wlfx::closeEvent(QCloseEvent *event) {
    setMainWindowEnabled(true);
    QDialog::closeEvent(event);
}

bool Tfmstats_wlfx::eventFilter(QObject *watched, QEvent *event) {
    // Acts on a left-button release over a sort caption. The event still goes on to the base
    // filter, which does not consume it.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_receivableCaption)
            sortBy(PartnerReconciliation::SortColumn::Receivable);
        else if (watched == m_payableCaption)
            sortBy(PartnerReconciliation::SortColumn::Payable);
    }
    return QDialog::eventFilter(watched, event);
}

void Tfmstats_wlfx::setMainWindowEnabled(bool enabled) {
    // Skipped when there is no parent window, or when this dialog is its own top level, so the
    // dialog never disables itself.
    if (m_mainWindow && m_mainWindow != this)
        m_mainWindow->setEnabled(enabled);
}

void Tfmstats_wlfx::refresh() {
    compute({});
}

void Tfmstats_wlfx::refreshAfterChange() {
    // Before the first computation there is nothing to keep up to date; during one, the progress
    // window lets events through.
    if (!m_computed || m_computing)
        return;
    // The selection is kept by partner id because recomputing rebuilds the rows, and their
    // positions may move.
    const PartnerBalanceRow *selected = m_model->row(m_grid->currentIndex().row());
    const qint64 partnerId = selected ? selected->partnerId : 0;
    // Recomputes in the current order m_order, which can differ from m_lastOrder after the
    // checkbox has reset the list to partner order.
    if (!compute(m_order))
        return;
    // If the partner is no longer listed, the selection of row 0 made by showRows stays.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->row(row)->partnerId == partnerId) {
            m_grid->selectRow(row);
            break;
        }
    }
}

bool Tfmstats_wlfx::compute(PartnerReconciliation::SortOrder order) {
    // m_computing stays true until compute returns, even when it leaves by an exception, so
    // refreshAfterChange ignores changes raised while the progress window processes events.
    const QScopedValueRollback<bool> computing(m_computing, true);
    setMainWindowEnabled(false);
    const bool showing = isVisible();
    // Only a visible window is disabled and enabled again, so a compute run before the window is
    // shown leaves its enabled state alone.
    if (showing)
        setEnabled(false);
    Outcome computed;
    {
        // Without a parent, so that disabling this window leaves the progress window painted as enabled.
        auto *progress = new Tfmstatsing;
        progress->show();
        // The guard finishes the progress window when this block ends, whether or not the attempt
        // succeeded.
        const auto done = qScopeGuard([progress] { progress->finish(); });
        computed = attempted([&] {
            std::vector<PartnerBalanceRow> rows = PartnerReconciliation::compute(
                m_db, [progress](int count, int total) { progress->advance(count, total); });
            // The stored balances are this window's own: storing them shows nothing new.
            m_watch->quietly([&] { PartnerBalanceTable::replace(m_db, rows); });
            // m_all and m_computed are assigned only after the store succeeds; after any failure
            // they keep the last good result, and that result is listed again below.
            m_all = std::move(rows);
            m_computed = true;
        });
        // The totals cover every computed row, not only the rows the checkbox leaves in the grid.
        const PartnerReconciliation::Totals totals = PartnerReconciliation::totals(m_all);
        m_receivableTotal->setText(PartnerReconciliation::receivableTotalText(totals.receivable));
        m_payableTotal->setText(PartnerReconciliation::payableTotalText(totals.payable));
        // refresh passes partner order here; refreshAfterChange passes the current order.
        showRows(order);
    }
    if (showing)
        setEnabled(true);
    // The outcome is reported only after this window is usable again.
    return shown(computed);
}

void Tfmstats_wlfx::showRows(PartnerReconciliation::SortOrder order) {
    m_order = order;
    // Filters m_all by the checkbox, then sorts the rows into `order`. The model's copy is what
    // printing and export read.
    m_model->setRows(PartnerReconciliation::shown(m_all, m_showAll->isChecked(), order));
    m_count->setText(ReportTexts::countText(m_model->rowCount()));
    // Selecting the first row lets 往来明细 work without a click first.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void Tfmstats_wlfx::showAllToggled() {
    showRows({});
}

void Tfmstats_wlfx::sortBy(PartnerReconciliation::SortColumn column) {
    // PartnerReconciliation::clicked derives the new order from the order last chosen in this run,
    // possibly in an earlier window. The result is written back through the reference, so the next
    // window starts from it.
    m_lastOrder = PartnerReconciliation::clicked(m_lastOrder, column);
    showRows(m_lastOrder);
}

const std::vector<PartnerBalanceRow> &Tfmstats_wlfx::shownRows() const {
    return m_model->rows();
}

void Tfmstats_wlfx::openDetail() {
    // Before the first successful compute, or with no current row, the no-rows message is shown
    // instead.
    const PartnerBalanceRow *row = m_computed ? m_model->row(m_grid->currentIndex().row()) : nullptr;
    if (!row) {
        Messenger::instance().message(PartnerReconciliation::NoRowsText);
        return;
    }
    // The ledger opens over this window with the dates shown here, not with the period default.
    partnerreports::openPartnerLedger(m_books, this, row->partnerId, row->name, m_start->date(),
                                      m_end->date());
}

std::unique_ptr<BandedReport> Tfmstats_wlfx::report() const {
    auto out = std::make_unique<BandedReport>();
    out->setTitle(
        PartnerReconciliation::printTitle(BookState(m_db).companyName(), m_start->date(), m_end->date()));
    out->setColumns({{QStringLiteral("单位全名"), 3, Qt::AlignLeft},
                     {QStringLiteral("应收款"), 1, Qt::AlignRight},
                     {QStringLiteral("应付款"), 1, Qt::AlignRight}});
    out->setRuleUnderRows(true);
    // Only the listed rows, in grid order, so the print-out follows the checkbox and the sort on
    // screen.
    for (const PartnerBalanceRow &row : shownRows())
        out->addRow({row.name, row.receivable.toFixed(), row.payable.toFixed()});
    // The footer repeats the total labels' texts, and those totals cover all rows.
    out->setFooterCaptions({m_receivableTotal->text(), m_payableTotal->text()});
    return out;
}

void Tfmstats_wlfx::printReport() {
    reportoutput::preview(*report(), this);
}

void Tfmstats_wlfx::exportRows() {
    reportoutput::exportRows(this, QStringLiteral("往来对帐.xlsx"), [this](const QString &file) {
        // The exporter gets the listed rows and the file that reportoutput::exportRows chose.
        return ReportExport::reconciliation(m_db, shownRows(), file);
    });
}

} // namespace ledgora
