/*
 * Lists the cash-flow ledger rows of one account, either for a date range or as the hits of a
 * document-number search. m_listing records which of the two it is, so a voucher change can reload
 * the same listing. The first load waits for the first show. Registered as the ledger browser, the
 * window receives voucher windows' PageUp/PageDown through stepPrevious/stepNext. These wait 100
 * ms on single-shot timers, then move the cursor and open that row's voucher. Opening vouchers,
 * asking for numbers, previewing and opening the journal all go through replaceable function
 * members.
 */
#include "Tfmstats_xjlsz.h"

#include "CashFlowModel.h"
#include "HeaderStrip.h"
#include "ReportContext.h"
#include "ReportGrid.h"
#include "ReportOutput.h"
#include "Tfmadv_xjlsz.h"
#include "Tfmstats_xjrj.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/RefreshOnChange.h"
#include "platform/AppClock.h"
#include "printing/BandedReport.h"
#include "reports/ReportExport.h"
#include "reports/ReportTexts.h"
#include "reports/VoucherLink.h"
#include "settings/DateBox.h"
#include "settings/WorkingDate.h"
#include "vouchers/LedgerBrowser.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace ledgora {

namespace {

const QColor CaptionColour(16, 37, 127);
// Relative widths of the header panels, left to right, summing to 950.
const QList<int> PanelShares = {120, 75, 230, 75, 75, 85, 85, 110, 95};

QLabel *caption(const QString &text, QWidget *parent) {
    return new QLabel(text, parent);
}

// Joins the two date texts as they stand in the boxes, without parsing them.
QString dateCaption(const QString &start, const QString &end) {
    return QStringLiteral("日期：") + start + QStringLiteral(" 至 ") + end;
}

} // namespace

// Default collaborators: vouchers open through voucherwindows::open on these books, numbers come
// from Tfmadv_xjlsz, previews come from reportoutput::preview, and the journal opens modally over
// the given owner. The set* methods can replace each one.
Tfmstats_xjlsz::Tfmstats_xjlsz(Books &books, QWidget *parent)
    : QDialog(parent, look::SizableDialog | Qt::WindowMaximizeButtonHint), m_books(books), m_db(books.db()),
      m_ledger(books.db()),
      m_openVoucher([&books](VoucherKind::Id kind, voucherwindows::Mode mode, qint64 id, QWidget *owner) {
          return voucherwindows::open(books, kind, mode, id, owner);
      }),
      m_askNumber([](QWidget *owner) { return Tfmadv_xjlsz::ask(owner); }),
      m_showPreview(reportoutput::preview), m_openJournal([this](QWidget *owner) {
          Tfmstats_xjrj journal(m_books, owner);
          journal.exec();
      }) {
    look::setUpWindow(this, QStringLiteral("Tfmstats_xjlsz"), QStringLiteral("钱流明细帐"));
    buildControls();

    // If reading fails, the company stays empty, the period start stays invalid and m_chooser
    // stays unset. The month combo is then empty, and refresh and chooseMonth skip it.
    guarded([this] {
        const ReportContext context = ReportContext::read(m_db);
        m_company = context.company;
        m_periodStart = context.periodStart;
        m_chooser.emplace(m_db);
        m_month->addItems(m_chooser->items());
        m_month->setCurrentIndex(m_chooser->thisMonthItem());
    });
    // The date boxes start on this month's range, computed from the period start and the
    // application clock's today.
    const DateRange range = SettledMonthChooser::thisMonth(m_periodStart, AppClock::today());
    m_start->setDate(range.start);
    m_end->setDate(range.end);
    m_title->setText(CashFlowLedger::printTitle(m_company));

    // Sized to the screen's available area minus 50 by 40 pixels; for example, 1920×1040 gives
    // 1870×1000. With no screen, a 1024×768 area is assumed.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(area.width() - 50, area.height() - 40);

    // Registers four callbacks with the voucher windows; the last two are what their PageUp and
    // PageDown call here. The destructor clears this registration, so the callbacks are not left
    // pointing at this window after it is gone.
    voucherwindows::setLedgerBrowser({[] { return true; }, [this] { return isVisible(); },
                                      [this] { stepPrevious(); }, [this] { stepNext(); }});
    // Each voucher change in the books reloads the current listing through refreshAfterChange.
    new RefreshOnChange(books, BookChange::Vouchers, this, [this] { refreshAfterChange(); });
}

Tfmstats_xjlsz::~Tfmstats_xjlsz() {
    // Empties the registration made in the constructor; from here on cashLedgerIsOpen returns
    // false.
    voucherwindows::setLedgerBrowser({});
}

void Tfmstats_xjlsz::buildControls() {
    m_title = look::label(QStringLiteral("lbl_jxctitle"), 1.35, true, CaptionColour, this);

    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("cb_type"));
    // Item 0 is Cash and item 1 is Bank; account() relies on this order.
    m_account->addItems({CashFlowLedger::accountName(CashFlowLedger::Account::Cash),
                         CashFlowLedger::accountName(CashFlowLedger::Account::Bank)});
    m_account->setMinimumWidth(100);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("cb_yf"));
    m_month->setMinimumWidth(120);
    m_start = new DateBox(QStringLiteral("date_xjlszstart"), this);
    m_end = new DateBox(QStringLiteral("date_xjlszend"), this);
    m_start->setFixedWidth(120);
    m_end->setFixedWidth(120);

    QPushButton *refreshButton =
        look::button(QStringLiteral("刷新"), QStringLiteral("sBitBtn7"), this, look::ButtonWidth);
    QPushButton *searchButton =
        look::button(QStringLiteral("搜索单据"), QStringLiteral("sBitBtn6"), this, look::ButtonWidth);
    QPushButton *viewButton =
        look::button(QStringLiteral("查看单据"), QStringLiteral("sBitBtn5"), this, look::ButtonWidth);
    QPushButton *printButton =
        look::button(QStringLiteral("打印"), QStringLiteral("sBitBtn4"), this, look::ButtonWidth);
    QPushButton *exportButton =
        look::button(QStringLiteral("导出"), QStringLiteral("sBitBtn3"), this, look::ButtonWidth);
    QPushButton *journalButton =
        look::button(QStringLiteral("现金日记"), QStringLiteral("sBitBtn2"), this, look::ButtonWidth);
    QPushButton *closeButton =
        look::button(QStringLiteral("关闭"), QStringLiteral("sBitBtn1"), this, look::ButtonWidth);

    m_model = new CashFlowModel(this);
    m_grid = new ReportGrid(QStringLiteral("dbg_xjlsz"), this);
    m_grid->setModel(m_model);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The strip takes over the grid's column header and sizes the grid's columns from PanelShares.
    m_strip = new HeaderStrip(CashFlowModel::captions(), PanelShares, this);
    m_strip->attach(m_grid);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Label1"));
    m_balanceCaption = look::label(QStringLiteral("Label2"), 1.0, true, CaptionColour, this);
    m_balance = look::label(QStringLiteral("Label4"), 1.0, true, CaptionColour, this);

    // The context menu repeats four of the buttons; each action calls the same member as its
    // button.
    m_popup = new QMenu(this);
    const auto addItem = [this](const char *name, const QString &text, void (Tfmstats_xjlsz::*slot)()) {
        QAction *action = m_popup->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    addItem("R1", QStringLiteral("刷新<&R>"), &Tfmstats_xjlsz::refresh);
    addItem("S1", QStringLiteral("搜索单据<&S>"), &Tfmstats_xjlsz::search);
    addItem("V1", QStringLiteral("查看单据<&V>"), &Tfmstats_xjlsz::viewVoucher);
    addItem("P2", QStringLiteral("打印<&P>"), &Tfmstats_xjlsz::print);

    m_timerPre = new QTimer(this);
    m_timerPre->setObjectName(QStringLiteral("timer_pre"));
    m_timerNext = new QTimer(this);
    m_timerNext->setObjectName(QStringLiteral("timer_next"));
    // Single-shot with a 100 ms interval. start() restarts a running timer, so pressing PageDown
    // three times within 100 ms moves only one row.
    for (QTimer *timer : {m_timerPre, m_timerNext}) {
        timer->setSingleShot(true);
        timer->setInterval(StepDelayMs);
    }

    auto *filters = new QHBoxLayout;
    filters->setSpacing(6);
    filters->addWidget(caption(QStringLiteral("帐户："), this));
    filters->addWidget(m_account);
    filters->addSpacing(12);
    filters->addWidget(caption(QStringLiteral("月份："), this));
    filters->addWidget(m_month);
    filters->addSpacing(12);
    filters->addWidget(caption(QStringLiteral("日期范围："), this));
    filters->addWidget(m_start);
    filters->addWidget(caption(QStringLiteral("至"), this));
    filters->addWidget(m_end);
    filters->addStretch();

    auto *gridBox = new QVBoxLayout;
    gridBox->setSpacing(0);
    gridBox->addWidget(m_strip);
    gridBox->addWidget(m_grid, 1);

    auto *status = new QHBoxLayout;
    status->addWidget(m_count);
    status->addStretch();
    status->addWidget(m_balanceCaption);
    status->addWidget(m_balance);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (QPushButton *button :
         {refreshButton, searchButton, viewButton, printButton, exportButton, journalButton})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addLayout(filters);
    layout->addLayout(gridBox, 1);
    layout->addLayout(status);
    layout->addLayout(buttons);

    connect(refreshButton, &QPushButton::clicked, this, &Tfmstats_xjlsz::refresh);
    connect(searchButton, &QPushButton::clicked, this, &Tfmstats_xjlsz::search);
    connect(viewButton, &QPushButton::clicked, this, &Tfmstats_xjlsz::viewVoucher);
    connect(printButton, &QPushButton::clicked, this, &Tfmstats_xjlsz::print);
    connect(exportButton, &QPushButton::clicked, this, &Tfmstats_xjlsz::exportRows);
    connect(journalButton, &QPushButton::clicked, this, [this] { m_openJournal(this); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Before the first show, changing the account does not load; showEvent does the first load.
    connect(m_account, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            refresh();
    });
    // activated fires only on a user's choice, so when refresh sets the combo's index it does not
    // loop back into chooseMonth.
    connect(m_month, &QComboBox::activated, this, &Tfmstats_xjlsz::chooseMonth);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &Tfmstats_xjlsz::viewVoucher);
    // The menu opens at the click point, mapped from viewport coordinates to global ones.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_grid->viewport()->mapToGlobal(at)); });
    // The timers carry the direction: the previous-step timer moves up one row, and the next-step
    // timer moves down one.
    connect(m_timerPre, &QTimer::timeout, this, [this] { stepTo(-1); });
    connect(m_timerNext, &QTimer::timeout, this, [this] { stepTo(1); });
}

void Tfmstats_xjlsz::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show focuses the grid and loads; later shows keep the current listing.
    if (!m_shown) {
        m_shown = true;
        m_grid->setFocus();
        refresh();
    }
}

CashFlowLedger::Account Tfmstats_xjlsz::account() const {
    // Index 1 means Bank; index 0 and the no-selection index -1 both mean Cash.
    return m_account->currentIndex() == 1 ? CashFlowLedger::Account::Bank : CashFlowLedger::Account::Cash;
}

QDate Tfmstats_xjlsz::startDate() const {
    // Returns an invalid QDate when the box text does not parse; refresh reports this to the user.
    return WorkingDate::parse(m_start->text());
}

QDate Tfmstats_xjlsz::endDate() const {
    return WorkingDate::parse(m_end->text());
}

void Tfmstats_xjlsz::refresh() {
    const QDate start = startDate();
    const QDate end = endDate();
    // If either date fails to parse, refresh stops with a message and the grid keeps its rows.
    if (!start.isValid() || !end.isValid()) {
        Messenger::instance().message(ReportTexts::BadDateText);
        return;
    }
    const CashFlowLedger::Account chosen = account();
    m_balanceCaption->setText(CashFlowLedger::balanceCaption(chosen));
    m_title->setText(CashFlowLedger::title(m_company, start, end, chosen));
    // When months were loaded, points the month combo at the item matching this range.
    if (m_chooser)
        m_month->setCurrentIndex(m_chooser->itemFor(start, end, m_periodStart));
    // m_listing is replaced only after the rows load, so a failed load leaves the previous listing
    // in place for refreshAfterChange. The cursor goes to the last row, which is ignored when
    // there are no rows. The balance comes from currentBalance for the account, not from the
    // listed rows.
    guarded([&] {
        m_model->setRows(m_ledger.rows(chosen, start, end));
        m_listing = Listing{chosen, start, end, std::nullopt};
        m_grid->moveToLast();
        m_balance->setText(m_ledger.currentBalance(chosen).toFixed());
    });
    // Written even after a failed load, counting whatever rows the model still holds.
    m_count->setText(ReportTexts::countText(m_model->rowCount()));
}

void Tfmstats_xjlsz::refreshAfterChange() {
    // Before the first refresh or search nothing is listed, so there is nothing to reload.
    if (!m_listing)
        return;
    const Listing listing = *m_listing;
    // The cursor's row and its entry id are read before setRows resets the model; with no cursor
    // the id is 0.
    const int current = m_grid->currentRow();
    const qint64 entryId =
        current >= 0 && current < m_model->rowCount() ? m_model->rows()[std::size_t(current)].entryId : 0;
    guarded([&] {
        // A search listing reruns the search; a range listing reloads the range.
        std::vector<CashFlowRow> rows = listing.numberPart
                                            ? m_ledger.search(listing.account, *listing.numberPart)
                                            : m_ledger.rows(listing.account, listing.start, listing.end);
        // The cursor follows its entry. For example, if the cursor was on row 3 with entry 57 and
        // entry 57 is now at row 4, the cursor goes to row 4. If the entry is gone, the old row
        // number is kept but clamped to the new last row, so a list that shrank to 2 rows puts the
        // cursor on row 1. An empty list gets no cursor.
        int keep = current;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].entryId == entryId)
                keep = static_cast<int>(i);
        m_model->setRows(std::move(rows));
        m_grid->moveTo(qMin(keep, m_model->rowCount() - 1));
        m_balance->setText(m_ledger.currentBalance(listing.account).toFixed());
    });
    // search never writes the count, so a search listing leaves the count label as it was.
    if (!listing.numberPart)
        m_count->setText(ReportTexts::countText(m_model->rowCount()));
}

void Tfmstats_xjlsz::chooseMonth(int item) {
    // Without loaded months there are no ranges to choose from.
    if (!m_chooser)
        return;
    const std::optional<DateRange> range = m_chooser->rangeFor(item, m_periodStart, AppClock::today());
    // An item without a range changes nothing.
    if (!range)
        return;
    m_start->setDate(range->start);
    m_end->setDate(range->end);
    // refresh re-syncs the combo to the item that matches the new dates.
    refresh();
}

void Tfmstats_xjlsz::search() {
    const std::optional<QString> number = m_askNumber(this);
    // Cancelling and giving an empty answer both leave the listing unchanged.
    if (!number || number->isEmpty())
        return;
    // The search uses the account chosen now and stores it in the listing for later reloads.
    const CashFlowLedger::Account searched = account();
    // A failed search keeps both the rows and m_listing as they were.
    if (!guarded([&] { m_model->setRows(m_ledger.search(searched, *number)); }))
        return;
    // A search listing leaves the dates invalid; numberPart is what marks it as a search.
    m_listing = Listing{searched, {}, {}, *number};
    if (m_model->rowCount() == 0)
        Messenger::instance().message(CashFlowLedger::NoMatchText);
    else
        m_grid->moveTo(0);
}

void Tfmstats_xjlsz::viewVoucher() {
    // Nothing happens without a cursor row inside the model.
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The voucher is found by the row's document number, and a number with no link opens nothing.
    // The voucher window opens in View mode.
    guarded([&] {
        const std::optional<VoucherLink> link =
            VoucherLink::forNumber(m_db, m_model->rows()[std::size_t(row)].number);
        if (link)
            m_openVoucher(link->kind, voucherwindows::Mode::View, link->registerId, this);
    });
}

void Tfmstats_xjlsz::stepPrevious() {
    // Only restarts the timer; the step itself happens in stepTo when the timer fires.
    m_timerPre->start();
}

void Tfmstats_xjlsz::stepNext() {
    m_timerNext->start();
}

void Tfmstats_xjlsz::stepTo(int offset) {
    // Steps only from an existing cursor and only within the list. On row 0, PageUp gives a target
    // of -1 and nothing happens; on the last row, PageDown does nothing. Otherwise the voucher of
    // the new cursor row is opened, so the voucher window follows the grid.
    const int row = m_grid->currentRow();
    const int target = row + offset;
    if (row < 0 || target < 0 || target >= m_model->rowCount())
        return;
    m_grid->moveTo(target);
    viewVoucher();
}

void Tfmstats_xjlsz::print() {
    // The printout lists the model's rows as they stand, whether range or search hits, with red
    // rows passed on as red.
    BandedReport report;
    report.setTitle(CashFlowLedger::printTitle(m_company));
    report.setCaptions({dateCaption(m_start->text(), m_end->text())});
    // Eight columns whose widths add up to 100.
    report.setColumns({{QStringLiteral("单据编号"), 15, Qt::AlignLeft},
                       {QStringLiteral("日期"), 10, Qt::AlignLeft},
                       {QStringLiteral("项目"), 10, Qt::AlignLeft},
                       {QStringLiteral("摘要"), 20, Qt::AlignLeft},
                       {QStringLiteral("经手人"), 10, Qt::AlignLeft},
                       {QStringLiteral("金额"), 11, Qt::AlignRight},
                       {QStringLiteral("余额"), 11, Qt::AlignRight},
                       {QStringLiteral("备注"), 13, Qt::AlignLeft}});
    for (const CashFlowRow &row : m_model->rows()) {
        report.addRow({row.number, ReportTexts::dateText(row.date), row.kind, row.summary, row.handler,
                       row.amount.toFixed(), row.balance.toFixed(), row.remark},
                      row.red);
    }
    report.setFooterCaptions(
        {CashFlowLedger::balanceCaption(CashFlowLedger::Account::Cash) + m_balance->text()});
    // Goes through m_showPreview, which defaults to reportoutput::preview.
    m_showPreview(report, this);
}

void Tfmstats_xjlsz::exportRows() {
    // The writer exports the rows now in the model, so a search listing exports only its hits.
    reportoutput::exportRows(this, QStringLiteral("钱流明细帐.xlsx"), [this](const QString &file) {
        return ReportExport::cashFlow(m_db, m_model->rows(), file);
    });
}

} // namespace ledgora
