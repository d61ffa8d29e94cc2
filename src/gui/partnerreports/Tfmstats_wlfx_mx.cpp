/*
 * Runs the detail-ledger dialog for one partner: a title, a month chooser with a date range, a
 * grid with header panels, and a row of buttons. Rows come from m_ledger and reach m_model through
 * showRows. The constructor lists the whole history, refresh lists the edited range, and
 * showWholeHistory lists everything again. On a vouchers change, refreshAfterChange reloads
 * whichever of these was last shown, using m_wholeHistory, m_shownStart and m_shownEnd. Database
 * reads run inside guarded, and each method stops before changing that remembered state when
 * guarded reports failure. Print and export both work from the rows the grid currently holds.
 */
#include "Tfmstats_wlfx_mx.h"

#include "PartnerLedgerModel.h"
#include "ReportControls.h"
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
#include "reports/ReportExport.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTexts.h"
#include "reports/VoucherLink.h"
#include "vouchers/VoucherWindows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// Start of the current period for today's date; the month chooser and the whole-history range are
// both worked out from it.
QDate periodStart(Database &db) {
    return BookState(db).periodStart(AppClock::today());
}

} // namespace

Tfmstats_wlfx_mx::Tfmstats_wlfx_mx(Books &books, qint64 partnerId, const QString &partnerName,
                                   const QDate &start, const QDate &end, QWidget *parent)
    : QDialog(parent, look::MaximizableDialog), m_books(books), m_db(books.db()), m_ledger(books.db()),
      m_months(books.db()), m_partnerKey(QString::number(partnerId)) {
    look::setUpWindow(this, QStringLiteral("Tfmstats_wlfx_mx"), QStringLiteral("往来明细帐"));

    m_title = look::label(QStringLiteral("lbl_jxctitle"), 1.5, true, reportcontrols::linkColour(), this);
    m_title->setAlignment(Qt::AlignCenter);
    // The partner key and name sit in hidden labels; showTitle reads the name back from m_name
    // rather than from the constructor argument.
    m_key = new QLabel(m_partnerKey, this);
    m_key->setObjectName(QStringLiteral("lbl_wldwid"));
    m_key->hide();
    m_name = new QLabel(partnerName, this);
    m_name->setObjectName(QStringLiteral("lbl_wldwname"));
    m_name->hide();

    m_grid = new QTableView(this);
    m_model = new PartnerLedgerModel(this);
    m_grid->setModel(m_model);
    reportcontrols::prepareGrid(m_grid, -1);
    m_panels = new HeaderPanels(PartnerLedgerModel::titles(), m_grid, this);
    // Each panel is at least 60 wide and only the Summary panel stretches; panels from Debit
    // onward are right-aligned, like the amounts under them.
    for (int i = 0; i < m_panels->count(); ++i) {
        m_panels->widget(i)->setMinimumWidth(60);
        m_panels->setStretchFactor(i, i == PartnerLedgerModel::Summary ? 1 : 0);
        if (i >= PartnerLedgerModel::Debit)
            qobject_cast<QLabel *>(m_panels->widget(i))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The popup entries call the same slots as the bottom buttons, so both paths behave alike.
    QAction *refreshEntry =
        reportcontrols::popupEntry(m_grid, QStringLiteral("刷新<&R>"), QStringLiteral("R1"));
    m_viewEntry = reportcontrols::popupEntry(m_grid, QStringLiteral("查看单据<&V>"), QStringLiteral("V1"));
    QAction *printEntry =
        reportcontrols::popupEntry(m_grid, QStringLiteral("打印<&P>"), QStringLiteral("P1"));
    connect(refreshEntry, &QAction::triggered, this, &Tfmstats_wlfx_mx::refresh);
    connect(m_viewEntry, &QAction::triggered, this, &Tfmstats_wlfx_mx::openVoucher);
    connect(printEntry, &QAction::triggered, this, &Tfmstats_wlfx_mx::printReport);
    // A double-click goes through openVoucher, so it obeys the same checks as the View button.
    connect(m_grid, &QTableView::doubleClicked, this, &Tfmstats_wlfx_mx::openVoucher);

    auto *table = new QVBoxLayout;
    table->setSpacing(0);
    table->addWidget(m_panels);
    table->addWidget(m_grid, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(buildTop());
    layout->addLayout(table, 1);
    layout->addWidget(buildBottom());

    // A voucher window that opened this ledger must not get a second voucher window from it.
    const bool canView = canOpenVouchers();
    // Visibility is decided once here, but openVoucher checks again on every call because a
    // voucher window may open later.
    m_viewButton->setVisible(canView);
    m_viewEntry->setEnabled(canView);

    // The widths are set after fitToWorkArea, so width() is already the fitted width.
    reportcontrols::fitToWorkArea(this, 100, 95);
    // Five fixed panels take 100 + 150 + 3 × 115 = 595; in a 1000-wide window the Summary panel
    // gets 1000 − 20 − 595 = 385, and never less than 120.
    const int fixed = 100 + 150 + 3 * 115;
    m_panels->setWidths({100, 150, qMax(120, width() - 20 - fixed), 115, 115, 115});

    // Both date edits exist only after buildTop has run inside the layout code above; showTitle
    // reads them.
    m_start->setDate(start);
    m_end->setDate(end);
    showTitle();
    // The first list is the whole history, which matches the default m_wholeHistory = true, with
    // the first row selected; m_count stays empty, so refreshAfterChange shows no count yet.
    guarded([&] { showRows(m_ledger.wholeHistory(m_partnerKey), false); });
    // Every voucher change to the books reloads the grid through refreshAfterChange.
    new RefreshOnChange(books, BookChange::Vouchers, this, [this] { refreshAfterChange(); });
}

Tfmstats_wlfx_mx::~Tfmstats_wlfx_mx() = default;

QWidget *Tfmstats_wlfx_mx::buildTop() {
    auto *top = new QWidget(this);
    m_month = new QComboBox(top);
    m_month->setObjectName(QStringLiteral("cb_yf"));
    m_month->addItems(m_months.items());
    // Index −1 leaves the combo blank until a month is chosen or a refresh matches one.
    m_month->setCurrentIndex(-1);
    m_month->setMinimumWidth(120);
    m_month->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated fires only on a user choice, so the setCurrentIndex calls in refresh and
    // showWholeHistory do not re-enter chooseMonth.
    connect(m_month, &QComboBox::activated, this, &Tfmstats_wlfx_mx::chooseMonth);
    m_start = reportcontrols::dateField(QStringLiteral("date_wlfxstart"), top);
    m_end = reportcontrols::dateField(QStringLiteral("date_wlfxend"), top);

    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(reportcontrols::caption(QStringLiteral("月份："), QStringLiteral("lbl_month"), top));
    row->addWidget(m_month);
    row->addSpacing(10);
    row->addWidget(reportcontrols::caption(QStringLiteral("日期范围："), QStringLiteral("lbl_range"), top));
    row->addWidget(m_start);
    row->addWidget(reportcontrols::caption(QStringLiteral("至"), QStringLiteral("lbl_to"), top));
    row->addWidget(m_end);
    row->addStretch(1);
    return top;
}

QWidget *Tfmstats_wlfx_mx::buildBottom() {
    auto *bottom = new QWidget(this);
    // The count caption starts empty, and refreshAfterChange uses that emptiness as its sign that
    // no count has been shown yet.
    m_count = reportcontrols::caption(QString(), QStringLiteral("Label1"), bottom);
    QPushButton *refreshButton =
        reportcontrols::button(QStringLiteral("刷新"), QStringLiteral("sBitBtn6"), bottom);
    QPushButton *allButton =
        reportcontrols::button(QStringLiteral("显示全部"), QStringLiteral("sBitBtn2"), bottom);
    m_viewButton = reportcontrols::button(QStringLiteral("查看单据"), QStringLiteral("sBitBtn8"), bottom);
    QPushButton *printButton =
        reportcontrols::button(QStringLiteral("打印"), QStringLiteral("sBitBtn4"), bottom);
    QPushButton *exportButton =
        reportcontrols::button(QStringLiteral("导出"), QStringLiteral("sBitBtn3"), bottom);
    QPushButton *closeButton =
        reportcontrols::button(QStringLiteral("关闭"), QStringLiteral("sBitBtn1"), bottom);
    connect(refreshButton, &QPushButton::clicked, this, &Tfmstats_wlfx_mx::refresh);
    connect(allButton, &QPushButton::clicked, this, &Tfmstats_wlfx_mx::showWholeHistory);
    connect(m_viewButton, &QPushButton::clicked, this, &Tfmstats_wlfx_mx::openVoucher);
    connect(printButton, &QPushButton::clicked, this, &Tfmstats_wlfx_mx::printReport);
    connect(exportButton, &QPushButton::clicked, this, &Tfmstats_wlfx_mx::exportRows);
    // Close rejects the dialog rather than accepting it.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_count);
    row->addStretch(1);
    for (QPushButton *button : {refreshButton, allButton, m_viewButton, printButton, exportButton})
        row->addWidget(button);
    row->addSpacing(10);
    row->addWidget(closeButton);
    return bottom;
}

// True only while no voucher window is open.
bool Tfmstats_wlfx_mx::canOpenVouchers() const {
    return !voucherwindows::anyOpen();
}

// The title follows the dates in the edits, which after a refresh or show-all are the dates that
// were listed.
void Tfmstats_wlfx_mx::showTitle() {
    m_title->setText(PartnerDetailLedger::title(m_name->text(), m_start->date(), m_end->date()));
}

// A refresh selects the last row, the first load and show-all select the first, and an empty list
// selects nothing.
void Tfmstats_wlfx_mx::showRows(std::vector<PartnerLedgerRow> rows, bool toLastRow) {
    m_model->setRows(std::move(rows));
    const int count = m_model->rowCount();
    if (count > 0) {
        m_grid->selectRow(toLastRow ? count - 1 : 0);
        m_grid->scrollTo(m_grid->currentIndex());
    }
}

void Tfmstats_wlfx_mx::refresh() {
    const QDate start = m_start->date();
    const QDate end = m_end->date();
    // Invalid dates stop here with a message, before any read.
    if (!start.isValid() || !end.isValid()) {
        Messenger::instance().message(ReportTexts::BadDateText);
        return;
    }
    // The combo is set to the month item that matches the range, so a range typed by hand still
    // picks out its month.
    m_month->setCurrentIndex(m_months.itemFor(start, end, periodStart(m_db)));
    // When the read fails, the method returns before the mode, range, count and title change.
    if (!guarded([&] { showRows(m_ledger.rows(m_partnerKey, start, end), true); }))
        return;
    m_wholeHistory = false;
    m_shownStart = start;
    m_shownEnd = end;
    // Setting the count here also enables count updates in refreshAfterChange.
    m_count->setText(ReportTexts::countText(m_model->rowCount()));
    showTitle();
}

void Tfmstats_wlfx_mx::refreshAfterChange() {
    std::vector<PartnerLedgerRow> rows;
    // This repeats the last listing: the whole history, or the range of the last successful
    // refresh, not the dates now in the edits.
    if (!guarded([&] {
            rows = m_wholeHistory ? m_ledger.wholeHistory(m_partnerKey)
                                  : m_ledger.rows(m_partnerKey, m_shownStart, m_shownEnd);
        }))
        return;
    // The cursor follows its ledger entry. For example, if the row at index 3 holds entry 42 and
    // the new list has 42 at index 5, index 5 is selected. If 42 is gone, index 3 stays, clamped
    // to the last row. With no current row, keep is −1 and nothing is selected.
    const PartnerLedgerRow *current = m_model->row(currentRow());
    const qint64 entryId = current ? current->entryId : 0;
    int keep = currentRow();
    // When several rows share the entry id, the last one wins.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].entryId == entryId)
            keep = static_cast<int>(i);
    m_model->setRows(std::move(rows));
    const int count = m_model->rowCount();
    if (count > 0 && keep >= 0)
        m_grid->selectRow(qMin(keep, count - 1));
    // The count shows once the window was refreshed or showed everything.
    if (!m_count->text().isEmpty())
        m_count->setText(ReportTexts::countText(count));
}

void Tfmstats_wlfx_mx::chooseMonth(int item) {
    // A month item with no range does nothing.
    const std::optional<DateRange> range = m_months.rangeFor(item, periodStart(m_db), AppClock::today());
    if (!range)
        return;
    m_start->setDate(range->start);
    m_end->setDate(range->end);
    // refresh reads the dates just set and puts the combo back on this month.
    refresh();
}

void Tfmstats_wlfx_mx::showWholeHistory() {
    // The combo is cleared before the read, so it stays cleared even if the read fails.
    m_month->setCurrentIndex(-1);
    std::vector<PartnerLedgerRow> rows;
    if (!guarded([&] { rows = m_ledger.wholeHistory(m_partnerKey); }))
        return;
    // The range shown in the edits comes from the rows themselves, the period start and today.
    const DateRange range =
        PartnerDetailLedger::wholeHistoryRange(rows, periodStart(m_db), AppClock::today());
    showRows(std::move(rows), false);
    // The saved m_shownStart and m_shownEnd are left as they were; while m_wholeHistory is true
    // they are not used.
    m_wholeHistory = true;
    m_end->setDate(range.end);
    m_start->setDate(range.start);
    showTitle();
    m_count->setText(ReportTexts::countText(m_model->rowCount()));
}

// A reference into the model, so it is valid only until the next setRows.
const std::vector<PartnerLedgerRow> &Tfmstats_wlfx_mx::shownRows() const {
    return m_model->rows();
}

// −1 when the grid has no current index.
int Tfmstats_wlfx_mx::currentRow() const {
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

void Tfmstats_wlfx_mx::openVoucher() {
    // A hidden View button means that a voucher window was open when this dialog was built.
    if (!canOpenVouchers() || m_viewButton->isHidden())
        return;
    const PartnerLedgerRow *row = m_model->row(currentRow());
    if (!row)
        return;
    guarded([&] {
        // The row's voucher number is resolved to a voucher kind and register id; a number with no
        // link opens nothing.
        if (const std::optional<VoucherLink> link = VoucherLink::forNumber(m_db, row->number))
            voucherwindows::open(m_books, link->kind, voucherwindows::Mode::View, link->registerId, this);
    });
}

std::unique_ptr<BandedReport> Tfmstats_wlfx_mx::report() {
    // Selecting the last row is a visible side effect of building the report.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(m_model->rowCount() - 1);
    auto out = std::make_unique<BandedReport>();
    out->setTitle(m_title->text());
    out->setCaptions({PartnerDetailLedger::printBalanceCaption(shownRows())});
    // The shares add up to 16, so the summary column gets 5/16 of the printed width.
    out->setColumns({{QStringLiteral("日期"), 2, Qt::AlignLeft},
                     {QStringLiteral("单据编号"), 3, Qt::AlignLeft},
                     {QStringLiteral("摘要"), 5, Qt::AlignLeft},
                     {QStringLiteral("借"), 2, Qt::AlignRight},
                     {QStringLiteral("贷"), 2, Qt::AlignRight},
                     {QStringLiteral("应收余额"), 2, Qt::AlignRight}});
    for (const PartnerLedgerRow &row : shownRows())
        out->addRow(PartnerLedgerModel::cells(row));
    out->setFooterCaptions({BookState(m_db).companyName()});
    return out;
}

void Tfmstats_wlfx_mx::printReport() {
    // The report returned by report() lives until preview returns.
    reportoutput::preview(*report(), this);
}

void Tfmstats_wlfx_mx::exportRows() {
    // The callback receives the chosen file name and writes the rows shown at that moment.
    reportoutput::exportRows(this, QStringLiteral("往来明细帐.xlsx"), [this](const QString &file) {
        return ReportExport::partnerDetail(m_db, shownRows(), file);
    });
}

} // namespace ledgora
