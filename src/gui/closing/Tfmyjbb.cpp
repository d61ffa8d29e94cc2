/*
 * Browses the statements stored by past month-ends. The constructor loads the list of settled
 * months and selects the newest, which fires showMonth; showMonth reads that month's two
 * statements into m_shown and fills both tables from it. Printing and export work from m_shown and
 * m_current, so they match what the tables show, and both refuse with a message when no month is
 * selected.
 */
#include "Tfmyjbb.h"

#include "books/Books.h"
#include "closing/MonthEndUndo.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "printing/BandedReport.h"
#include "reports/ReportOutput.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// Black and any value outside the switch fall through to plain black.
QColor colourOf(StatementGrid::Colour colour) {
    switch (colour) {
    case StatementGrid::Colour::Green:
        return QColor(0, 128, 0);
    case StatementGrid::Colour::Red:
        return QColor(Qt::red);
    case StatementGrid::Colour::Black:
        break;
    }
    return QColor(Qt::black);
}

// A read-only table whose first column stretches while the rest stay 130 pixels wide; the column
// count comes from the headings, so the profit-and-loss table has three and the assets table two.
QTableWidget *statementTable(const QString &name, const QStringList &headings, QWidget *parent) {
    auto *table = new QTableWidget(0, int(headings.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headings);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < headings.size(); ++column)
        table->setColumnWidth(column, 130);
    return table;
}

// Rebuilds the table from the grid: no grid leaves it empty, and extra grid columns are cut to the
// table's width, so a three-column grid in the two-column assets table loses its last column.
// Amount columns are right-aligned; text, colour and bold come from each cell.
void fill(QTableWidget *table, const std::optional<StatementGrid> &grid) {
    table->setRowCount(0);
    if (!grid)
        return;
    table->setRowCount(int(grid->rows().size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount() && column < grid->columns(); ++column) {
            const StatementGrid::Cell &cell = grid->cell(row, column);
            auto *item = new QTableWidgetItem(cell.text);
            item->setForeground(colourOf(cell.colour));
            QFont font = item->font();
            font.setBold(cell.bold);
            item->setFont(font);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
}

void addToReport(BandedReport &report, const QString &title, const std::optional<StatementGrid> &grid) {
    // A title row with two empty cells heads each statement, even when there is no grid to follow
    // it.
    report.addRow({QStringLiteral("【%1】").arg(title), QString(), QString()});
    if (!grid)
        return;
    for (const StatementGrid::Row &row : grid->rows()) {
        QStringList cells;
        // Each row is padded or cut to the report's three columns: a two-cell row gets an empty
        // third cell.
        for (int column = 0; column < 3; ++column)
            cells.append(column < int(row.size()) ? row.at(size_t(column)).text : QString());
        // The whole report row is highlighted when the row's first cell is red.
        report.addRow(cells, row.at(0).colour == StatementGrid::Colour::Red);
    }
}

} // namespace

Tfmyjbb::Tfmyjbb(Books &books, QWidget *parent)
    : QDialog(parent, look::SizableDialog | Qt::WindowMaximizeButtonHint), m_books(books),
      m_list(new QListWidget(this)),
      m_profitLoss(statementTable(
          QStringLiteral("sg_syb"),
          {QStringLiteral("项目"), QStringLiteral("本期金额"), QStringLiteral("累计金额")}, this)),
      m_assets(
          statementTable(QStringLiteral("sg_zcb"), {QStringLiteral("项目"), QStringLiteral("金额")}, this)),
      m_showPreview(reportoutput::preview) {
    look::setUpWindow(this, QStringLiteral("Tfmyjbb"), QStringLiteral("月结报表"), {.deleteOnClose = true});

    m_list->setObjectName(QStringLiteral("lb_months"));
    m_list->setFixedWidth(210);
    m_list->setSpacing(2);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(m_profitLoss, SettledStatements::ProfitLossTitle);
    tabs->addTab(m_assets, SettledStatements::AssetsTitle);

    QPushButton *print = look::button(QStringLiteral("打印"), QStringLiteral("sButton_print"), this, 84);
    QPushButton *exportButton =
        look::button(QStringLiteral("导出"), QStringLiteral("sButton_export"), this, 84);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 84);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {print, exportButton, close})
        buttons->addWidget(button);

    QLabel *none = look::label(QStringLiteral("lbl_none"), 1.0, true, QColor(16, 37, 127), this);
    none->setText(MonthEndUndo::NoneText);

    auto *body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addWidget(tabs, 1);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->addWidget(none);
    root->addLayout(body, 1);
    root->addLayout(buttons);
    resize(900, 600);

    // Connected before the months are added, so the selection made at the end of the constructor
    // already fills the tables.
    connect(m_list, &QListWidget::currentRowChanged, this, &Tfmyjbb::showMonth);
    connect(print, &QPushButton::clicked, this, &Tfmyjbb::print);
    connect(exportButton, &QPushButton::clicked, this, &Tfmyjbb::exportSheet);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // A failed read is shown and leaves no months, which brings up the none label over an empty
    // list.
    guarded([&] { m_months = SettledStatements::months(books.db()); });
    for (const SettledStatements::Month &month : m_months)
        m_list->addItem(month.name + u'\n' + month.start + QStringLiteral(" 至 ") + month.end);
    none->setVisible(m_months.empty());
    // Choosing the newest month fires showMonth for it.
    if (!m_months.empty())
        m_list->setCurrentRow(int(m_months.size()) - 1);
}

// m_current is -1 until a row is chosen, and again whenever the list reports no current row.
bool Tfmyjbb::monthChosen() const {
    if (m_current >= 0)
        return true;
    Messenger::instance().message(MonthEndUndo::NoneText);
    return false;
}

void Tfmyjbb::showMonth(int row) {
    m_current = row;
    // Cleared first, so a row out of range or a failed read leaves both tables empty instead of
    // keeping the previous month.
    m_shown = {};
    if (row >= 0 && row < int(m_months.size())) {
        guarded([&] { m_shown = SettledStatements::of(m_books.db(), m_months.at(size_t(row))); });
    }
    fill(m_profitLoss, m_shown.profitLoss);
    fill(m_assets, m_shown.assets);
}

void Tfmyjbb::print() {
    if (!monthChosen())
        return;
    const SettledStatements::Month &month = m_months.at(size_t(m_current));
    BandedReport report;
    report.setTitle(m_books.state().companyName() + u' ' + month.name + QStringLiteral(" 月结报表"));
    report.setCaptions({QStringLiteral("日期范围：") + month.start + QStringLiteral(" 至 ") + month.end});
    report.setColumns({{QStringLiteral("项目"), 4, Qt::AlignLeft},
                       {QStringLiteral("本期金额"), 2, Qt::AlignRight},
                       {QStringLiteral("累计金额"), 2, Qt::AlignRight}});
    addToReport(report, SettledStatements::ProfitLossTitle, m_shown.profitLoss);
    report.addRow({QString(), QString(), QString()});
    addToReport(report, SettledStatements::AssetsTitle, m_shown.assets);
    m_showPreview(report, this);
}

void Tfmyjbb::exportSheet() {
    if (!monthChosen())
        return;
    const QString name = m_months.at(size_t(m_current)).name + QStringLiteral("月结报表.xlsx");
    // The writer exports the statements as shown, to whatever file path exportRows calls it with.
    reportoutput::exportRows(this, name, [this](const QString &file) {
        return SettledStatements::exportTo(m_books.db(), m_shown, file);
    });
}

} // namespace ledgora
