/*
 * Shows the bank balance reconciliation as of a cut-off date. query asks BankReconciliation to
 * reconcile up to m_date, keeps the result in m_statement and lays it out through
 * ReconciliationLines. The ledger-side and statement-side lines fill two read-only grids, and a
 * result label is coloured by whether the two sides balance. The same m_statement feeds the
 * printed and PDF report built by report and the Excel export. A RefreshOnChange watcher reruns
 * query on voucher or base-data changes, and the export's own writes run quietly under it.
 */
#include "Tfmbankrec.h"

#include "BankRecExport.h"
#include "ReconciliationLines.h"
#include "books/BookState.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/RefreshOnChange.h"
#include "money/Money.h"
#include "partnerreports/ReportControls.h"
#include "platform/AppClock.h"
#include "printing/BandedReport.h"
#include "printing/PdfExport.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTexts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledgora {

namespace {

using Line = ReconciliationLine;

// Background shared by every non-item line, both in the grid cell that spans the text columns and
// in the amount cell.
const QColor CaptionRow(232, 240, 250);
// Starting colour of the result label, kept whenever the reconciliation balances; otherwise query
// turns the label red.
const QColor AgreeColour(0, 110, 0);

// ColumnCount (4) doubles as the grid's column count, and Amount (3) as the width of a caption
// span.
enum Column { Date, Number, Summary, Amount, ColumnCount };

// Lines without an amount get empty text rather than a zero.
QString amountText(const Line &line) {
    return line.hasAmount() ? Money::fromFen(line.amount).toFixed() : QString();
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

const QString Tfmbankrec::Title = QStringLiteral("银行存款余额调节表");

Tfmbankrec::Tfmbankrec(Books &books, QWidget *parent)
    : QDialog(parent, look::MaximizableDialog), m_books(books), m_bank(books.db()) {
    look::setUpWindow(this, QStringLiteral("Tfmbankrec"), QStringLiteral("余额调节表"));
    // The company name is read once here. query and printTitle use this copy and never read it
    // again.
    m_company = BookState(books.db()).companyName();

    m_ledgerSide = side(QStringLiteral("sg_ledgerside"));
    m_statementSide = side(QStringLiteral("sg_statementside"));
    const auto sideBox = [this](const QString &caption, QTableWidget *grid) {
        auto *box = new QVBoxLayout;
        box->setSpacing(4);
        QLabel *title = look::label(QString(), 1.1, true, reportcontrols::linkColour(), this);
        title->setText(caption);
        box->addWidget(title);
        box->addWidget(grid, 1);
        return box;
    };
    auto *sides = new QHBoxLayout;
    sides->setSpacing(12);
    sides->addLayout(sideBox(QStringLiteral("企业银行存款日记账"), m_ledgerSide), 1);
    sides->addLayout(sideBox(QStringLiteral("银行对账单"), m_statementSide), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(buildTop());
    layout->addLayout(sides, 1);
    layout->addWidget(buildBottom());

    // m_date has no dateChanged connection, so after this first query the view changes only
    // through the 查询 button or the watcher.
    m_date->setDate(AppClock::today());
    reportcontrols::fitToWorkArea(this, 50, 40);
    query();
    // Created after the first query; exportExcel dereferences m_watch.
    m_watch =
        new RefreshOnChange(books, BookChange::Vouchers | BookChange::BaseData, this, [this] { query(); });
}

QWidget *Tfmbankrec::buildTop() {
    auto *top = new QWidget(this);
    QLabel *title = look::label(QStringLiteral("lbl_title"), 1.5, true, reportcontrols::linkColour(), top);
    title->setText(Title);
    title->setAlignment(Qt::AlignCenter);
    m_date = reportcontrols::dateField(QStringLiteral("date_rec"), top);
    QPushButton *queryButton =
        reportcontrols::button(QStringLiteral("查询"), QStringLiteral("btn_query"), top);
    connect(queryButton, &QPushButton::clicked, this, &Tfmbankrec::query);
    m_subtitle = reportcontrols::caption(QString(), QStringLiteral("lbl_company"), top);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(reportcontrols::caption(QStringLiteral("截止日期："), QStringLiteral("lbl_date"), top));
    row->addWidget(m_date);
    row->addWidget(queryButton);
    row->addStretch(1);
    row->addWidget(m_subtitle);

    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(title);
    column->addLayout(row);
    return top;
}

QWidget *Tfmbankrec::buildBottom() {
    auto *bottom = new QWidget(this);
    m_result = look::label(QStringLiteral("lbl_result"), 1.2, true, AgreeColour, bottom);
    QPushButton *printButton =
        reportcontrols::button(QStringLiteral("打印"), QStringLiteral("btn_print"), bottom);
    QPushButton *excelButton =
        reportcontrols::button(QStringLiteral("导出Excel"), QStringLiteral("btn_excel"), bottom);
    QPushButton *pdfButton =
        reportcontrols::button(QStringLiteral("导出PDF"), QStringLiteral("btn_pdf"), bottom);
    QPushButton *closeButton =
        reportcontrols::button(QStringLiteral("关闭"), QStringLiteral("btn_close"), bottom);
    connect(printButton, &QPushButton::clicked, this, &Tfmbankrec::print);
    connect(excelButton, &QPushButton::clicked, this, &Tfmbankrec::exportExcel);
    connect(pdfButton, &QPushButton::clicked, this, &Tfmbankrec::exportPdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_result, 1);
    for (QPushButton *button : {printButton, excelButton, pdfButton})
        row->addWidget(button);
    row->addSpacing(10);
    row->addWidget(closeButton);
    return bottom;
}

// The grids are display-only: no editing, selection or focus. 摘要 stretches while the other three
// columns keep fixed widths.
QTableWidget *Tfmbankrec::side(const QString &objectName) {
    auto *grid = new QTableWidget(0, ColumnCount, this);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("日期"), QStringLiteral("编号"), QStringLiteral("摘要"), QStringLiteral("金额")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView *header = grid->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Summary, QHeaderView::Stretch);
    grid->setColumnWidth(Date, 84);
    grid->setColumnWidth(Number, 120);
    grid->setColumnWidth(Amount, 104);
    return grid;
}

// clearSpans and setRowCount(0) come first so that no cells or spans from the previous query
// survive into the new rows.
void Tfmbankrec::fillSide(QTableWidget *grid, const std::vector<Line> &lines) {
    grid->clearSpans();
    grid->setRowCount(0);
    grid->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const Line &line = lines[size_t(r)];
        // A line without an amount stays as an empty row, which spaces out the groups.
        if (!line.hasAmount())
            continue;
        QTableWidgetItem *amount = cell(amountText(line), Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(r, Amount, amount);
        if (line.kind == Line::Kind::Item) {
            grid->setItem(r, Date, cell(ReportTexts::dateText(line.date)));
            grid->setItem(r, Number, cell(line.number));
            QTableWidgetItem *summary = cell(line.summary);
            summary->setToolTip(line.summary);
            grid->setItem(r, Summary, summary);
            continue;
        }
        // A caption line puts its text in the Date cell and spans it over Amount (3) columns:
        // Date, Number and Summary. The amount cell stays separate at the right. Section lines are
        // plain and all other caption lines are bold.
        QTableWidgetItem *caption = cell(line.caption);
        grid->setItem(r, Date, caption);
        grid->setSpan(r, Date, 1, Amount);
        for (QTableWidgetItem *item : {caption, amount}) {
            QFont font = item->font();
            font.setBold(line.kind != Line::Kind::Section);
            item->setFont(font);
            item->setBackground(CaptionRow);
        }
    }
}

void Tfmbankrec::query() {
    const QDate date = m_date->date();
    guarded([&] { m_statement = m_bank.reconcile(date); });
    m_subtitle->setText(QStringLiteral("单位：%1    日期：%2").arg(m_company, ReportTexts::dateText(date)));
    // When there is no reconciliation in m_statement, both grids and the result label are emptied,
    // and print and export then have nothing but a title.
    if (!m_statement) {
        fillSide(m_ledgerSide, {});
        fillSide(m_statementSide, {});
        m_result->clear();
        return;
    }
    const ReconciliationLines lines(*m_statement);
    fillSide(m_ledgerSide, lines.ledgerSide());
    fillSide(m_statementSide, lines.statementSide());
    m_result->setText(ReconciliationLines::resultText(*m_statement));
    QPalette palette = m_result->palette();
    // Green when the two sides balance, red otherwise.
    palette.setColor(QPalette::WindowText, m_statement->balanced() ? AgreeColour : QColor(Qt::red));
    m_result->setPalette(palette);
}

// A known company name is put in front of the title with one space between them.
QString Tfmbankrec::printTitle() const {
    return m_company.isEmpty() ? Title : m_company + QLatin1Char(' ') + Title;
}

// Always returns a report with at least the title, so print and PDF work even without a
// reconciliation. Unlike the grid, lines without an amount are left out here. Caption text goes
// into the 项目 column and item lines leave it empty.
std::unique_ptr<BandedReport> Tfmbankrec::report() const {
    auto out = std::make_unique<BandedReport>();
    out->setTitle(printTitle());
    if (!m_statement)
        return out;
    out->setCaptions({QStringLiteral("日期：") + ReportTexts::dateText(m_statement->date)});
    out->setColumns({{QStringLiteral("项目"), 26, Qt::AlignLeft},
                     {QStringLiteral("日期"), 12, Qt::AlignLeft},
                     {QStringLiteral("编号"), 18, Qt::AlignLeft},
                     {QStringLiteral("摘要"), 28, Qt::AlignLeft},
                     {QStringLiteral("金额"), 16, Qt::AlignRight}});
    const ReconciliationLines lines(*m_statement);
    const auto addSide = [&out](const std::vector<Line> &side) {
        for (const Line &line : side) {
            if (line.kind == Line::Kind::Item)
                out->addRow({QString(), ReportTexts::dateText(line.date), line.number, line.summary,
                             amountText(line)});
            else if (line.hasAmount())
                out->addRow({line.caption, QString(), QString(), QString(), amountText(line)});
        }
    };
    addSide(lines.ledgerSide());
    // An empty row separates the ledger side from the statement side, and another comes before the
    // result.
    out->addRow({});
    addSide(lines.statementSide());
    out->addRow({});
    // The second argument is true exactly when the sides do not balance.
    out->addRow({ReconciliationLines::resultText(*m_statement)}, !m_statement->balanced());
    return out;
}

void Tfmbankrec::print() {
    const std::unique_ptr<BandedReport> pages = report();
    reportoutput::preview(*pages, this);
}

// Unlike print and PDF, the Excel export does nothing when there is no reconciliation.
void Tfmbankrec::exportExcel() {
    if (!m_statement)
        return;
    // The default file name is the title plus .xlsx. The callback returns whatever text
    // BankRecExport::write gives back for the chosen file.
    reportoutput::exportRows(this, Title + QStringLiteral(".xlsx"), [this](const QString &file) {
        QString text;
        // The export's scratch tables change nothing the window shows.
        m_watch->quietly(
            [&] { text = BankRecExport::write(m_books.db(), printTitle(), *m_statement, file); });
        return text;
    });
}

// Uses the same report as print, so the PDF matches the preview.
void Tfmbankrec::exportPdf() {
    const std::unique_ptr<BandedReport> pages = report();
    PdfExport::saveWithDialog(this, *pages);
}

} // namespace ledgora
