/*
 * Shows one date range's cash receipts and payments side by side, filtered by handler, with totals
 * for received, paid and cash. Each refresh loads a CashJournal::Result into m_result, and
 * showResult copies it into the two models and the total labels. Print and export later read
 * m_result and the labels instead of loading again. m_day drives the day buttons, which set both
 * date boxes to one day before refreshing. A double-click opens a row's voucher from its own grid,
 * while 查看单据 uses the grid pressed last.
 */
#include "Tfmstats_xjrj.h"

#include "HeaderStrip.h"
#include "JournalModel.h"
#include "ReportContext.h"
#include "ReportGrid.h"
#include "ReportOutput.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/RefreshOnChange.h"
#include "platform/AppClock.h"
#include "printing/BandedReport.h"
#include "reports/ReportExport.h"
#include "reports/ReportTexts.h"
#include "settings/DateBox.h"
#include "settings/WorkingDate.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace ledgora {

namespace {

const QColor CaptionColour(16, 37, 127);
// Four relative panel widths, one per JournalModel column, summing to 480; at 960 pixels that is
// roughly 160, 250, 400 and 150.
const QList<int> PanelShares = {80, 125, 200, 75};

} // namespace

// m_day starts at the application clock's current time. Vouchers open through voucherwindows::open
// on these books, and previews go through reportoutput::preview. No month chooser or ledger
// browser is set up here.
Tfmstats_xjrj::Tfmstats_xjrj(Books &books, QWidget *parent)
    : QDialog(parent, look::SizableDialog | Qt::WindowMaximizeButtonHint), m_books(books), m_db(books.db()),
      m_journal(books.db()), m_day(AppClock::now()),
      m_openVoucher([&books](VoucherKind::Id kind, voucherwindows::Mode mode, qint64 id, QWidget *owner) {
          return voucherwindows::open(books, kind, mode, id, owner);
      }),
      m_showPreview(reportoutput::preview) {
    look::setUpWindow(this, QStringLiteral("Tfmstats_xjrj"), QStringLiteral("现金日记"));
    buildControls();

    // Both date boxes start on m_day's date, so the first listing covers a single day.
    m_start->setDate(m_day.date());
    m_end->setDate(m_day.date());
    // On failure the company stays empty and the handler list gets nothing from the journal.
    guarded([this] {
        m_company = ReportContext::read(m_db).company;
        m_handler->addItems(m_journal.handlers());
    });
    // An empty handler list gets the all-handlers entry, so the combo has a current text for
    // refresh.
    if (m_handler->count() == 0)
        m_handler->addItem(CashJournal::AllHandlersText);
    // Set before the first show, so the combo's change handler does not load yet.
    m_handler->setCurrentIndex(0);

    // Uses the screen's available area minus 40 by 35 pixels; for example, 1920×1040 gives
    // 1880×1005. With no screen, 1024×768 is assumed.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(area.width() - 40, area.height() - 35);
    // A voucher change reloads the last listing and keeps each list's cursor.
    new RefreshOnChange(books, BookChange::Vouchers, this, [this] { refreshAfterChange(); });
}

void Tfmstats_xjrj::buildControls() {
    m_title = look::label(QStringLiteral("lbl_jxctitle"), 1.35, true, CaptionColour, this);
    m_start = new DateBox(QStringLiteral("date_xjlszstart"), this);
    m_end = new DateBox(QStringLiteral("date_xjlszend"), this);
    m_start->setFixedWidth(120);
    m_end->setFixedWidth(120);
    m_handler = new QComboBox(this);
    m_handler->setObjectName(QStringLiteral("cb_jsr"));
    m_handler->setMinimumWidth(150);

    QPushButton *todayButton =
        look::button(QStringLiteral("今天"), QStringLiteral("sBitBtn4"), this, look::ButtonWidth);
    // The day arrows show icons and tooltips instead of text, and are fixed at 40 pixels wide.
    QPushButton *backButton = look::button(QString(), QStringLiteral("sBitBtn3"), this);
    QPushButton *forwardButton = look::button(QString(), QStringLiteral("sBitBtn5"), this);
    backButton->setToolTip(QStringLiteral("往后"));
    forwardButton->setToolTip(QStringLiteral("往前"));
    backButton->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    forwardButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    QPushButton *refreshButton =
        look::button(QStringLiteral("刷新"), QStringLiteral("sBitBtn7"), this, look::ButtonWidth);
    QPushButton *viewButton =
        look::button(QStringLiteral("查看单据"), QStringLiteral("sBitBtn2"), this, look::ButtonWidth);
    QPushButton *printButton =
        look::button(QStringLiteral("打印"), QStringLiteral("sBitBtn8"), this, look::ButtonWidth);
    QPushButton *exportButton =
        look::button(QStringLiteral("导出"), QStringLiteral("sBitBtnEX"), this, look::ButtonWidth);
    QPushButton *closeButton =
        look::button(QStringLiteral("关闭"), QStringLiteral("sBitBtn1"), this, look::ButtonWidth);
    backButton->setFixedWidth(40);
    forwardButton->setFixedWidth(40);

    // Builds one list: its model, a grid bound to it, a header strip attached to the grid and a
    // heading, returned as a layout. The reference parameters receive the new model and grid,
    // which is how both lists reach their members.
    const auto makeList = [this](const QString &gridName, const QString &heading, JournalModel *&model,
                                 ReportGrid *&grid) {
        model = new JournalModel(this);
        grid = new ReportGrid(gridName, this);
        grid->setModel(model);
        auto *strip = new HeaderStrip(JournalModel::captions(), PanelShares, this);
        strip->attach(grid);
        auto *box = new QVBoxLayout;
        box->setSpacing(0);
        QLabel *caption = look::label(QString(), 1.0, true, CaptionColour, this);
        caption->setText(heading);
        box->addWidget(caption);
        box->addSpacing(4);
        box->addWidget(strip);
        box->addWidget(grid, 1);
        // A double-click opens the voucher from this grid's own model, whichever grid was pressed
        // last.
        connect(grid, &QAbstractItemView::doubleClicked, this,
                [this, model](const QModelIndex &index) { openVoucherOf(*model, index.row()); });
        // Only a press records the grid for 查看单据; moving keyboard focus alone does not change it.
        connect(grid, &QAbstractItemView::pressed, this, [this, grid] { m_lastGrid = grid; });
        return box;
    };

    auto *filters = new QHBoxLayout;
    filters->setSpacing(6);
    filters->addWidget(new QLabel(QStringLiteral("日期："), this));
    filters->addWidget(m_start);
    filters->addWidget(new QLabel(QStringLiteral("至"), this));
    filters->addWidget(m_end);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("经手人："), this));
    filters->addWidget(m_handler);
    filters->addSpacing(12);
    filters->addWidget(backButton);
    filters->addWidget(todayButton);
    filters->addWidget(forwardButton);
    filters->addStretch();

    auto *lists = new QHBoxLayout;
    lists->setSpacing(12);
    lists->addLayout(
        makeList(QStringLiteral("dbg_sk"), QStringLiteral("收款:"), m_receiptsModel, m_receiptsGrid), 1);
    lists->addLayout(
        makeList(QStringLiteral("dbg_fk"), QStringLiteral("付款:"), m_paymentsModel, m_paymentsGrid), 1);
    // Until a grid is pressed, 查看单据 works on the receipts list.
    m_lastGrid = m_receiptsGrid;

    auto *totals = new QHBoxLayout;
    totals->setSpacing(4);
    // Adds a caption and a value label, and returns the value label for showResult to fill.
    const auto addTotal = [this, totals](const QString &text, const char *name) {
        totals->addWidget(new QLabel(text, this));
        QLabel *value = look::label(QString::fromLatin1(name), 1.0, true, CaptionColour, this);
        value->setMinimumWidth(110);
        totals->addWidget(value);
        totals->addSpacing(16);
        return value;
    };
    m_received = addTotal(QStringLiteral("实际收款现金:"), "Label4");
    m_paid = addTotal(QStringLiteral("实际付款现金:"), "Label5");
    m_cash = addTotal(QStringLiteral("现金:"), "Label6");
    totals->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(refreshButton);
    buttons->addWidget(viewButton);
    buttons->addWidget(printButton);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addLayout(filters);
    layout->addLayout(lists, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    connect(refreshButton, &QPushButton::clicked, this, &Tfmstats_xjrj::refresh);
    connect(todayButton, &QPushButton::clicked, this, &Tfmstats_xjrj::today);
    connect(backButton, &QPushButton::clicked, this, &Tfmstats_xjrj::previousDay);
    connect(forwardButton, &QPushButton::clicked, this, &Tfmstats_xjrj::nextDay);
    connect(viewButton, &QPushButton::clicked, this, &Tfmstats_xjrj::viewVoucher);
    connect(printButton, &QPushButton::clicked, this, &Tfmstats_xjrj::print);
    connect(exportButton, &QPushButton::clicked, this, &Tfmstats_xjrj::exportRows);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing another handler reloads, but only after the first show has done the first load.
    connect(m_handler, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            refresh();
    });
}

void Tfmstats_xjrj::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show focuses the receipts list and loads.
    if (!m_shown) {
        m_shown = true;
        m_receiptsGrid->setFocus();
        refresh();
    }
}

void Tfmstats_xjrj::refresh() {
    const QDate start = WorkingDate::parse(m_start->text());
    const QDate end = WorkingDate::parse(m_end->text());
    // Dates that do not parse stop here with a message, leaving the lists and m_listing as they
    // were.
    if (!start.isValid() || !end.isValid()) {
        Messenger::instance().message(ReportTexts::BadDateText);
        return;
    }
    const QString handler = m_handler->currentText();
    m_title->setText(CashJournal::title(m_company, start, end, handler));
    // The listing is recorded before loading, so a later voucher change retries it even if this
    // load fails.
    m_listing = Listing{start, end, handler};
    // A failed load shows an empty result: both lists are empty and the totals come from a default
    // Result.
    if (!guarded([&] { m_result = m_journal.load(start, end, handler); }))
        m_result = CashJournal::Result();
    showResult();
}

void Tfmstats_xjrj::showResult() {
    // setRows takes its vector by value, so the models get copies and m_result keeps its own rows
    // for print and export.
    m_receiptsModel->setRows(m_result.receipts);
    m_paymentsModel->setRows(m_result.payments);
    m_received->setText(CashJournal::amountText(m_result.received));
    m_paid->setText(CashJournal::amountText(m_result.paid));
    // The cash total comes from the Result itself, through cash().
    m_cash->setText(CashJournal::amountText(m_result.cash()));
}

void Tfmstats_xjrj::refreshAfterChange() {
    if (!m_listing)
        return;
    CashJournal::Result result;
    // A failed reload leaves the display and m_result untouched.
    if (!guarded([&] { result = m_journal.load(m_listing->start, m_listing->end, m_listing->handler); }))
        return;
    // Each list's cursor stays on its row (found by its ledger entry), or as near as the list allows.
    const auto currentEntry = [](const ReportGrid *grid, const JournalModel *model) {
        const int row = grid->currentRow();
        return row >= 0 && row < model->rowCount() ? model->rows()[std::size_t(row)].entryId : 0;
    };
    // Entries and row numbers are read before showResult resets both models, which drops their
    // cursors.
    const qint64 receipt = currentEntry(m_receiptsGrid, m_receiptsModel);
    const qint64 payment = currentEntry(m_paymentsGrid, m_paymentsModel);
    const int receiptRow = m_receiptsGrid->currentRow();
    const int paymentRow = m_paymentsGrid->currentRow();
    m_result = std::move(result);
    showResult();
    // Moves a cursor to the row that now holds its entry, or else to its old row clamped to the
    // list. For example, entry 12 on payments row 2 that is now at row 0 goes to row 0. If entry
    // 12 is gone and the list has 2 rows, the cursor lands on row 1. An empty list gets no cursor.
    const auto keep = [](ReportGrid *grid, const JournalModel *model, qint64 entry, int row) {
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->rows()[std::size_t(i)].entryId == entry)
                row = i;
        grid->moveTo(qMin(row, model->rowCount() - 1));
    };
    keep(m_receiptsGrid, m_receiptsModel, receipt, receiptRow);
    keep(m_paymentsGrid, m_paymentsModel, payment, paymentRow);
}

// Sets both boxes to the single day in m_day and reloads; the handler filter is unchanged.
void Tfmstats_xjrj::showDay() {
    m_start->setDate(m_day.date());
    m_end->setDate(m_day.date());
    refresh();
}

void Tfmstats_xjrj::today() {
    // Moves m_day to the clock's current day.
    m_day.today(AppClock::now());
    showDay();
}

void Tfmstats_xjrj::previousDay() {
    // m_day.back() has no condition, so every press reloads.
    m_day.back();
    showDay();
}

void Tfmstats_xjrj::nextDay() {
    // Reloads only when forward, given the current time, reports that the day moved.
    if (m_day.forward(AppClock::now()))
        showDay();
}

void Tfmstats_xjrj::viewVoucher() {
    // The model follows m_lastGrid: payments when the payments grid was pressed last, receipts
    // otherwise.
    const JournalModel &model = m_lastGrid == m_paymentsGrid ? *m_paymentsModel : *m_receiptsModel;
    openVoucherOf(model, m_lastGrid->currentRow());
}

void Tfmstats_xjrj::openVoucherOf(const JournalModel &model, int row) {
    // Ignores rows outside the model, including -1 when there is no cursor.
    if (row < 0 || row >= model.rowCount())
        return;
    // CashJournal::voucherFor finds the voucher from the row itself; a row without one opens
    // nothing.
    const std::optional<VoucherLink> link = CashJournal::voucherFor(model.rows()[std::size_t(row)]);
    if (!link)
        return;
    m_openVoucher(link->kind, voucherwindows::Mode::View, link->registerId, this);
}

void Tfmstats_xjrj::print() {
    // Built from what was last shown: the title label, the three total labels and m_result's rows.
    BandedReport report;
    report.setTitle(m_title->text());
    report.setCaptions({QStringLiteral("现金收入:") + m_received->text(),
                        QStringLiteral("现金支出:") + m_paid->text(),
                        QStringLiteral("余额:") + m_cash->text()});
    report.setColumns(
        {{QStringLiteral("收支科目"), 4, Qt::AlignLeft}, {QStringLiteral("金额"), 1, Qt::AlignRight}});
    // Receipts, then payments with their sign, so that the column adds up to the balance.
    const auto subject = [](const JournalRow &row) {
        // Empty parts are dropped before joining with two spaces, so a row without a number prints
        // the kind and summary with no double gap.
        QStringList parts{row.kind, row.number, row.summary};
        parts.removeAll(QString());
        return parts.join(QStringLiteral("  "));
    };
    for (const JournalRow &row : m_result.receipts)
        report.addRow({subject(row), row.amount.toFixed()});
    for (const JournalRow &row : m_result.payments)
        report.addRow({subject(row), (-row.amount).toFixed()});
    // Goes through m_showPreview, which starts as reportoutput::preview.
    m_showPreview(report, this);
}

void Tfmstats_xjrj::exportRows() {
    // Exports m_result under the current title, so the file matches the last load even if the date
    // boxes were edited since.
    reportoutput::exportRows(this, QStringLiteral("现金日记.xlsx"), [this](const QString &file) {
        return ReportExport::journal(m_db, m_title->text(), m_result, file);
    });
}

} // namespace ledgora
