/*
 * Builds the bank-matching window: statement lines in the left grid and bank-ledger rows in the
 * right, each held in its own model and read from BankReconciliation for the chosen date range.
 * refresh reads both sides for the whole range and adds up the unticked amounts of each side into
 * the totals labels. It then drops the rows the 显示 choice hides and hands the rest to the models.
 * showSelection follows every selection change and sums what is picked. Auto-match, tick and
 * untick all go through write, which runs the step inside the RefreshOnChange watcher's quietly
 * call and then refreshes once itself.
 */
#include "Tfmbankmatch.h"

#include "BankGridLook.h"
#include "BankLedgerModel.h"
#include "BankStatementModel.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/RefreshOnChange.h"
#include "money/Money.h"
#include "partnerreports/ReportControls.h"
#include "platform/AppClock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace ledgora {

namespace {

// The widest text each column usually holds; 摘要 takes what is left.
const QStringList StatementSamples = {
    bankgrid::TickMark,         QStringLiteral("2026-12-31"), QStringLiteral("A0000000"), QString(),
    QStringLiteral("某某公司"), QStringLiteral("10000.00"),   QStringLiteral("10000.00")};
// Same columns as StatementSamples; only the number sample differs, sized for the ledger's longer
// document numbers.
const QStringList LedgerSamples = {
    bankgrid::TickMark,         QStringLiteral("2026-12-31"), QStringLiteral("SK20261231000"), QString(),
    QStringLiteral("某某公司"), QStringLiteral("10000.00"),   QStringLiteral("10000.00")};

// Amounts are kept as whole fen (qint64) everywhere in this window and turned into fixed-point
// text only here, for display.
QString money(qint64 fen) {
    return Money::fromFen(fen).toFixed();
}

} // namespace

// Shown by tick when the selection is not exactly one statement line plus at least one ledger row.
const QString Tfmbankmatch::ChooseToTickText =
    QStringLiteral("请在左边选择一笔对账单记录，在右边选择与之对应的日记账记录，再按\"勾对\"。");
// Shown by untick when neither grid's selection leads to a ticked statement line.
const QString Tfmbankmatch::ChooseToUntickText = QStringLiteral("请选择一笔已勾对的对账单记录或日记账记录。");

Tfmbankmatch::Tfmbankmatch(Books &books, QWidget *parent)
    : QDialog(parent, look::MaximizableDialog), m_bank(books.db()) {
    look::setUpWindow(this, QStringLiteral("Tfmbankmatch"), QStringLiteral("银行对账"));

    m_statementModel = new BankStatementModel(this);
    m_statements = new QTableView(this);
    m_statements->setModel(m_statementModel);
    bankgrid::prepare(m_statements, QStringLiteral("sg_statement"), StatementSamples, false);
    m_ledgerModel = new BankLedgerModel(this);
    m_ledger = new QTableView(this);
    m_ledger->setModel(m_ledgerModel);
    bankgrid::prepare(m_ledger, QStringLiteral("sg_ledger"), LedgerSamples, true);
    m_statementTotals = reportcontrols::caption(QString(), QStringLiteral("lbl_statementtotals"), this);
    m_ledgerTotals = reportcontrols::caption(QString(), QStringLiteral("lbl_ledgertotals"), this);

    auto *sides = new QSplitter(Qt::Horizontal, this);
    sides->setObjectName(QStringLiteral("sp_sides"));
    sides->setChildrenCollapsible(false);
    sides->addWidget(buildSide(QStringLiteral("银行对账单"), m_statements, m_statementTotals));
    sides->addWidget(buildSide(QStringLiteral("银行存款日记账"), m_ledger, m_ledgerTotals));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    // buildTop creates m_from, m_to, m_show and m_days, so it must run before the dates are set
    // and the signals are connected below.
    layout->addWidget(buildTop());
    layout->addWidget(sides, 1);
    layout->addWidget(buildBottom());

    const QDate today = AppClock::today();
    // With no statement yet, the range starts on the first of the current month.
    const std::optional<QDate> start = m_bank.statementStart();
    // From a few days before the first statement day: rows booked then may be on the statement.
    m_from->setDate(start ? start->addDays(-BankReconciliation::DefaultDays)
                          : QDate(today.year(), today.month(), 1));
    // qMax keeps the range from being inverted: if the first statement day lies in the future,
    // `to` equals `from` instead of falling before it.
    m_to->setDate(qMax(today, m_from->date()));
    // The date signals are connected only after both dates are set, so the setDate calls above do
    // not each trigger a refresh; the single refresh comes at the end of the constructor.
    connect(m_from, &QDateEdit::dateChanged, this, &Tfmbankmatch::refresh);
    connect(m_to, &QDateEdit::dateChanged, this, &Tfmbankmatch::refresh);
    connect(m_show, &QComboBox::currentIndexChanged, this, &Tfmbankmatch::refresh);
    // Each grid's selection model exists only once setModel has run, so these connections must
    // follow the setModel calls above.
    for (QTableView *grid : {m_statements, m_ledger})
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &Tfmbankmatch::showSelection);

    reportcontrols::fitToWorkArea(this, 50, 40);
    // The ledger's document numbers are the longer texts.
    sides->setSizes({width() * 47, width() * 53});
    refresh();
    // The watcher is created after the first refresh and refreshes on voucher or base-data
    // changes. write dereferences m_watch, so write is only reachable once construction has
    // finished.
    m_watch =
        new RefreshOnChange(books, BookChange::Vouchers | BookChange::BaseData, this, [this] { refresh(); });
}

QString Tfmbankmatch::matchedText(const BankReconciliation::Matched &matched) {
    return QStringLiteral("勾对了%1笔；对账单未勾对%2笔，日记账未勾对%3笔。")
        .arg(matched.matched)
        .arg(matched.statementUnmatched)
        .arg(matched.ledgerUnmatched);
}

QString Tfmbankmatch::untickedText(qint64 in, qint64 out) {
    return QStringLiteral("未勾对  收入：%1  支出：%2").arg(money(in), money(out));
}

QWidget *Tfmbankmatch::buildTop() {
    auto *top = new QWidget(this);
    m_from = reportcontrols::dateField(QStringLiteral("date_from"), top);
    m_to = reportcontrols::dateField(QStringLiteral("date_to"), top);
    m_show = new QComboBox(top);
    m_show->setObjectName(QStringLiteral("cb_show"));
    m_show->addItems({QStringLiteral("全部"), QStringLiteral("未勾对"), QStringLiteral("已勾对")});
    m_days = new QSpinBox(top);
    m_days->setObjectName(QStringLiteral("spin_days"));
    // The spin box's value is handed unchanged to BankReconciliation::autoMatch as the allowed gap
    // in days.
    m_days->setRange(0, 90);
    m_days->setValue(BankReconciliation::DefaultDays);
    m_days->setSuffix(QStringLiteral(" 天"));
    m_days->setToolTip(QStringLiteral("金额相同、日期相差不超过这些天的记录自动勾对"));
    QPushButton *autoButton =
        reportcontrols::button(QStringLiteral("自动勾对"), QStringLiteral("btn_auto"), top);
    connect(autoButton, &QPushButton::clicked, this, &Tfmbankmatch::autoMatch);

    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(reportcontrols::caption(QStringLiteral("日期："), QStringLiteral("lbl_range"), top));
    row->addWidget(m_from);
    row->addWidget(reportcontrols::caption(QStringLiteral("至"), QStringLiteral("lbl_to"), top));
    row->addWidget(m_to);
    row->addSpacing(12);
    row->addWidget(reportcontrols::caption(QStringLiteral("显示："), QStringLiteral("lbl_show"), top));
    row->addWidget(m_show);
    row->addStretch(1);
    row->addWidget(
        reportcontrols::caption(QStringLiteral("日期相差不超过"), QStringLiteral("lbl_days"), top));
    row->addWidget(m_days);
    row->addWidget(autoButton);
    return top;
}

// The totals label was created with the dialog as parent and is moved into this side here. The
// grid gets the stretch, so the title and totals keep their natural height.
QWidget *Tfmbankmatch::buildSide(const QString &caption, QTableView *grid, QLabel *totals) {
    auto *side = new QWidget(this);
    QLabel *title = look::label(QString(), 1.1, true, reportcontrols::linkColour(), side);
    title->setText(caption);
    totals->setParent(side);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(title);
    column->addWidget(grid, 1);
    column->addWidget(totals);
    return side;
}

QWidget *Tfmbankmatch::buildBottom() {
    auto *bottom = new QWidget(this);
    m_selection = reportcontrols::caption(QString(), QStringLiteral("lbl_selected"), bottom);
    QPushButton *tickButton =
        reportcontrols::button(QStringLiteral("勾对"), QStringLiteral("btn_tick"), bottom);
    QPushButton *untickButton =
        reportcontrols::button(QStringLiteral("取消勾对"), QStringLiteral("btn_untick"), bottom);
    QPushButton *refreshButton =
        reportcontrols::button(QStringLiteral("刷新"), QStringLiteral("btn_refresh"), bottom);
    QPushButton *closeButton =
        reportcontrols::button(QStringLiteral("关闭"), QStringLiteral("btn_close"), bottom);
    connect(tickButton, &QPushButton::clicked, this, &Tfmbankmatch::tick);
    connect(untickButton, &QPushButton::clicked, this, &Tfmbankmatch::untick);
    connect(refreshButton, &QPushButton::clicked, this, &Tfmbankmatch::refresh);
    // Closing rejects the dialog; nothing here ever accepts it.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_selection, 1);
    for (QPushButton *button : {tickButton, untickButton, refreshButton})
        row->addWidget(button);
    row->addSpacing(10);
    row->addWidget(closeButton);
    return bottom;
}

// The indexes follow the item order set in buildTop (全部, 未勾对, 已勾对). Any other index, such as -1
// for an empty combo, falls back to All.
BankReconciliation::Show Tfmbankmatch::showChoice() const {
    switch (m_show->currentIndex()) {
    case 1:
        return BankReconciliation::Show::Unticked;
    case 2:
        return BankReconciliation::Show::Ticked;
    default:
        return BankReconciliation::Show::All;
    }
}

// The dates and show choice are read before the guarded block, so the whole step works on one
// consistent set of inputs.
void Tfmbankmatch::refresh() {
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    const BankReconciliation::Show show = showChoice();
    guarded([&] {
        // Every row of the range, for the totals; the grids list those the choice shows.
        std::vector<BankReconciliation::StatementRow> lines = m_bank.statementRows(from, to);
        std::vector<BankReconciliation::LedgerRow> rows = m_bank.ledgerRows(from, to);
        // The totals are summed before filtering, so they cover every row of the range whatever
        // the 显示 choice is.
        qint64 in = 0, out = 0;
        for (const BankReconciliation::StatementRow &line : lines) {
            if (!line.ticked) {
                in += line.in;
                out += line.out;
            }
        }
        m_statementTotals->setText(untickedText(in, out));
        in = out = 0;
        // A ledger row counts as unticked while its statementId is 0. Its signed amount goes to 收入
        // when positive and, by absolute value, to 支出 otherwise. For example, unticked rows of
        // +500 and −200 fen give in 500 and out 200.
        for (const BankReconciliation::LedgerRow &row : rows) {
            if (row.statementId == 0)
                (row.amount > 0 ? in : out) += qAbs(row.amount);
        }
        m_ledgerTotals->setText(untickedText(in, out));
        // Each side keeps only the rows whose ticked state equals the wanted one. A ledger row is
        // ticked when it has a statementId.
        if (show != BankReconciliation::Show::All) {
            const bool ticked = show == BankReconciliation::Show::Ticked;
            std::erase_if(lines, [ticked](const auto &line) { return line.ticked != ticked; });
            std::erase_if(rows, [ticked](const auto &row) { return (row.statementId != 0) != ticked; });
        }
        m_statementModel->setRows(std::move(lines));
        m_ledgerModel->setRows(std::move(rows));
    });
    // Runs after the models are refilled, so the bottom label matches whatever selection survives
    // the new rows.
    showSelection();
}

// Only fully selected rows are returned. They are sorted because the selection model lists them in
// the order they were picked, and untick relies on row order.
QList<int> Tfmbankmatch::selectedRows(QTableView *grid) const {
    QList<int> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void Tfmbankmatch::showSelection() {
    const QList<int> lines = selectedRows(m_statements);
    const QList<int> rows = selectedRows(m_ledger);
    if (lines.isEmpty() && rows.isEmpty()) {
        m_selection->setText(
            QStringLiteral("选择左边一笔对账单记录和右边与之对应的日记账记录（可多选），按\"勾对\"。"));
        return;
    }
    // A statement line counts as its in minus its out, and ledger rows count by their signed
    // amount, so matching picks show equal sums. For example, a 30000-fen receipt against rows of
    // 10000 and 20000 fen gives 30000 on both sides. Indexes with no row in the model are skipped.
    qint64 line = 0;
    for (int index : lines)
        if (const BankReconciliation::StatementRow *r = m_statementModel->row(index))
            line += r->in - r->out;
    qint64 ledger = 0;
    for (int index : rows)
        if (const BankReconciliation::LedgerRow *r = m_ledgerModel->row(index))
            ledger += r->amount;
    m_selection->setText(QStringLiteral("已选：对账单 %1，日记账 %2 笔共 %3")
                             .arg(money(line))
                             .arg(rows.size())
                             .arg(money(ledger)));
}

// quietly keeps the watcher from refreshing while the step writes. refresh then runs once
// afterwards, even when the guarded step did not go through.
void Tfmbankmatch::write(const std::function<void()> &step) {
    // The window lists both sides again itself.
    m_watch->quietly([&] { guarded(step); });
    refresh();
}

void Tfmbankmatch::autoMatch() {
    // matched stays empty when the guarded step did not complete, and then nothing is reported
    // here. A result whose ok() is false is passed to shown instead of the counts message.
    std::optional<BankReconciliation::Matched> matched;
    write([&] { matched = m_bank.autoMatch(m_days->value()); });
    if (matched && !matched->ok())
        shown(*matched);
    else if (matched)
        Messenger::instance().message(matchedText(*matched));
}

void Tfmbankmatch::tick() {
    const QList<int> lines = selectedRows(m_statements);
    const QList<int> rows = selectedRows(m_ledger);
    // Exactly one statement line must be selected. Two or more are treated the same as none.
    const BankReconciliation::StatementRow *line =
        lines.size() == 1 ? m_statementModel->row(lines[0]) : nullptr;
    if (!line || rows.isEmpty()) {
        Messenger::instance().message(ChooseToTickText);
        return;
    }
    // Ledger ids are collected from the model before the write, because the refresh inside write
    // refills the models and the row pointers may then no longer point at live rows.
    QList<qint64> ledgerIds;
    for (int index : rows)
        if (const BankReconciliation::LedgerRow *r = m_ledgerModel->row(index))
            ledgerIds << r->id;
    // The id is copied out so the write step does not use `line` at all.
    const qint64 statementId = line->id;
    Outcome outcome;
    write([&] { outcome = m_bank.tick(statementId, ledgerIds); });
    shown(outcome);
}

void Tfmbankmatch::untick() {
    // The statement grid wins: with several ticked lines selected, the loop keeps the last one in
    // row order.
    qint64 statementId = 0;
    for (int index : selectedRows(m_statements))
        if (const BankReconciliation::StatementRow *r = m_statementModel->row(index); r && r->ticked)
            statementId = r->id;
    // The ledger grid is used only when no ticked statement line was found. It yields the
    // statementId of the first selected ledger row that has one, since rows with 0 leave
    // statementId at 0 and the search goes on. Only one statement line is unticked per call.
    for (int index : selectedRows(m_ledger))
        if (const BankReconciliation::LedgerRow *r = m_ledgerModel->row(index); !statementId && r)
            statementId = r->statementId;
    if (statementId == 0) {
        Messenger::instance().message(ChooseToUntickText);
        return;
    }
    Outcome outcome;
    write([&] { outcome = m_bank.untick(statementId); });
    shown(outcome);
}

} // namespace ledgora
