/*
 * The statement import dialog. The user picks a file, SheetReader reads it into m_grid, and the
 * first PreviewRows rows are shown. A heading row is then found, through the chosen template with
 * StatementHeading::locate or automatically with detect. That row's headings fill one combo per
 * StatementColumns key, preselected from the template's or the detected columns, and the user may
 * change any choice or double-click another preview row as the heading. On import the chosen
 * columns and the optional template name go to the bank's importFile, and a success reports its
 * counts and accepts. m_grid, m_loadedPath, m_template and m_headingRow are the state these steps
 * share.
 */
#include "Tfmbankimport.h"

#include "bank/BankStatementFile.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "import/ImportFileDialog.h"
#include "import/SheetError.h"
#include "import/SheetReader.h"
#include "reports/ReportTexts.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

namespace ledgora {

namespace {

// In the order of StatementColumns::keys().
const char *const FieldLabels[] = {"日期",       "摘要",       "对方户名",   "余额",    "流水号",
                                   "收入(贷方)", "支出(借方)", "金额(单列)", "借贷标志"};
// Each field takes a label column and a combo column, so the field grid has six columns.
constexpr int FieldsPerRow = 3;
const QColor HeadingRowColour(255, 240, 194);

// A sheet's column letters: A … Z, AA, AB …
QString columnLetters(int column) {
    // The letters form bijective base 26. Example: column 0 gives n = 1, so "A"; column 25 gives n
    // = 26, so "Z"; column 27 gives n = 28, so 'B' first and then, with n = 1, 'A' in front,
    // giving "AB".
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

} // namespace

// This entry sits at index 0 of the template combo, which is why chooseTemplate treats index 0 or
// less as no template.
const QString Tfmbankimport::AutomaticChoice = QStringLiteral("（自动识别）");
const QString Tfmbankimport::NoHeadingNote =
    QStringLiteral("没有找到表头行：请双击预览中的表头行，或选择该银行的模板。");

Tfmbankimport::Tfmbankimport(Books &books, QWidget *parent)
    : QDialog(parent, look::SizableDialog), m_bank(books.db()) {
    look::setUpWindow(this, QStringLiteral("Tfmbankimport"), QStringLiteral("导入对账单"));
    buildControls();
    // Adding the automatic choice first keeps it at index 0, ahead of the names read from the
    // database.
    m_templates->addItem(AutomaticChoice);
    m_templates->addItems(m_bank.templates());
    resize(900, 640);
}

QString Tfmbankimport::fieldLabel(const QString &key) {
    const qsizetype index = StatementColumns::keys().indexOf(key);
    // An unknown key, or one beyond the label table, shows the key itself.
    return index >= 0 && index < qsizetype(std::size(FieldLabels)) ? QString::fromUtf8(FieldLabels[index])
                                                                   : key;
}

QString Tfmbankimport::doneText(const BankReconciliation::Import &import) {
    // Example: 12 imported and 3 duplicates give "导入了12条，跳过了3条已导入的记录", with the date range in
    // brackets only when both dates are valid, then the full stop.
    QString text =
        QStringLiteral("导入了%1条，跳过了%2条已导入的记录").arg(import.imported).arg(import.duplicates);
    if (import.from.isValid() && import.to.isValid())
        text += QStringLiteral("（%1）").arg(ReportTexts::rangeText(import.from, import.to));
    return text + QStringLiteral("。");
}

void Tfmbankimport::buildControls() {
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("edit_path"));
    m_path->setPlaceholderText(QStringLiteral("按\"浏览\"选择银行的.xls、.xlsx或.csv对账单文件"));
    QLabel *pathLabel = look::fieldLabel(QStringLiteral("对账单文件："), m_path, this);
    QPushButton *browseButton = look::button(QStringLiteral("浏览..."), QStringLiteral("btn_browse"), this);
    connect(browseButton, &QPushButton::clicked, this, &Tfmbankimport::browse);
    // Return in the path field loads and previews the file without importing it.
    connect(m_path, &QLineEdit::returnPressed, this, [this] { loadFile(m_path->text().trimmed()); });

    m_templates = new QComboBox(this);
    m_templates->setObjectName(QStringLiteral("cb_template"));
    m_templates->setMinimumWidth(180);
    QLabel *templateLabel = look::fieldLabel(QStringLiteral("模板："), m_templates, this);
    // activated fires only on a user's choice, not on the addItems calls made while the combo is
    // filled.
    connect(m_templates, &QComboBox::activated, this, &Tfmbankimport::chooseTemplate);

    auto *file = new QHBoxLayout;
    file->addWidget(pathLabel);
    file->addWidget(m_path, 1);
    file->addWidget(browseButton);
    file->addSpacing(16);
    file->addWidget(templateLabel);
    file->addWidget(m_templates);

    m_headingNote = new QLabel(this);
    m_headingNote->setObjectName(QStringLiteral("lbl_heading"));
    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("sg_preview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_preview->setSelectionMode(QAbstractItemView::SingleSelection);
    m_preview->setWordWrap(false);
    m_preview->verticalHeader()->setDefaultSectionSize(22);
    m_preview->setToolTip(QStringLiteral("双击一行，把它作为表头行"));
    connect(m_preview, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { useHeadingRow(row); });
    auto *previewBox = new QGroupBox(QStringLiteral("文件预览（前%1行）").arg(PreviewRows), this);
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(m_headingNote);
    previewLayout->addWidget(m_preview, 1);

    auto *fieldsBox = new QGroupBox(QStringLiteral("各项对应的列"), this);
    auto *fields = new QGridLayout(fieldsBox);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    const QStringList &keys = StatementColumns::keys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        auto *box = new QComboBox(fieldsBox);
        box->setObjectName(QStringLiteral("cb_") + keys[i]);
        box->setMinimumWidth(150);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Example: key index 4 lands in grid row 1, with its label in column 2 and its combo in
        // column 3.
        const int row = int(i) / FieldsPerRow;
        const int column = int(i) % FieldsPerRow * 2;
        fields->addWidget(look::fieldLabel(fieldLabel(keys[i]) + QStringLiteral("："), box, fieldsBox), row,
                          column, Qt::AlignRight);
        fields->addWidget(box, row, column + 1);
        // m_fields keeps each key with its combo in the order of keys(); showHeading and
        // chosenColumns both walk it.
        m_fields.emplace_back(keys[i], box);
    }
    // Only the combo columns 1, 3 and 5 stretch; the label columns keep their natural width.
    for (int column = 1; column < FieldsPerRow * 2; column += 2)
        fields->setColumnStretch(column, 1);

    m_saveAs = new QLineEdit(this);
    m_saveAs->setObjectName(QStringLiteral("edit_template"));
    m_saveAs->setPlaceholderText(QStringLiteral("例如：工商银行"));
    m_saveAs->setMaximumWidth(200);
    QLabel *saveLabel = look::fieldLabel(QStringLiteral("保存为模板："), m_saveAs, this);
    QPushButton *importButton =
        look::button(QStringLiteral("导入"), QStringLiteral("btn_import"), this, look::ButtonWidth);
    QPushButton *closeButton =
        look::button(QStringLiteral("关闭"), QStringLiteral("btn_close"), this, look::ButtonWidth);
    connect(importButton, &QPushButton::clicked, this, &Tfmbankimport::importFile);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(saveLabel);
    buttons->addWidget(m_saveAs, 1);
    buttons->addStretch(1);
    buttons->addWidget(importButton);
    buttons->addWidget(closeButton);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->setSpacing(10);
    root->addLayout(file);
    root->addWidget(previewBox, 1);
    root->addWidget(fieldsBox);
    root->addLayout(buttons);
}

void Tfmbankimport::browse() {
    const QString chosen = ImportFileDialog::ask(this, m_path->text().trimmed());
    // An empty result is a cancelled file dialog, which changes nothing.
    if (chosen.isEmpty())
        return;
    m_path->setText(chosen);
    loadFile(chosen);
}

bool Tfmbankimport::loadFile(const QString &path) {
    try {
        m_grid = SheetReader::readFile(path);
    } catch (const SheetError &error) {
        // A read error drops the previous grid and path, empties the preview, leaves every combo
        // with only its blank entry, and reports the error.
        m_grid.reset();
        // With no loaded path, the next import tries to read the file again.
        m_loadedPath.clear();
        fillPreview();
        showHeading(-1, {}, {});
        Messenger::instance().message(error.message());
        return false;
    }
    m_loadedPath = path;
    fillPreview();
    // A selected template is tried first. When it finds no heading row, that is reported and
    // automatic detection is used instead.
    if (m_template) {
        const StatementHeading located = StatementHeading::locate(*m_grid, *m_template);
        if (located.row >= 0) {
            showHeading(located.row, located.headings, *m_template);
            return true;
        }
        Messenger::instance().message(BankStatementFile::NoHeadingText);
    }
    const StatementHeading detected = StatementHeading::detect(*m_grid);
    showHeading(detected.row, detected.headings, detected.columns);
    return true;
}

void Tfmbankimport::fillPreview() {
    m_preview->clear();
    // At most PreviewRows rows are shown, and the column count is the longest of those rows, so
    // shorter rows leave trailing cells without items.
    const int rows = m_grid ? qMin(m_grid->rowCount(), PreviewRows) : 0;
    int columns = 0;
    for (int r = 0; r < rows; ++r)
        columns = qMax(columns, int(m_grid->row(r).size()));
    m_preview->setRowCount(rows);
    m_preview->setColumnCount(columns);
    QStringList letters;
    for (int c = 0; c < columns; ++c)
        letters << columnLetters(c);
    m_preview->setHorizontalHeaderLabels(letters);
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = m_grid->row(r);
        for (int c = 0; c < cells.size(); ++c)
            m_preview->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Columns are first fitted to their contents and then capped at 220 px.
    m_preview->resizeColumnsToContents();
    for (int c = 0; c < columns; ++c)
        m_preview->setColumnWidth(c, qMin(m_preview->columnWidth(c), 220));
}

void Tfmbankimport::useHeadingRow(int row) {
    // Rows outside the grid are ignored.
    if (!m_grid || row < 0 || row >= m_grid->rowCount())
        return;
    // The choices kept where the new row has the same headings.
    showHeading(row, m_grid->row(row), chosenColumns());
}

void Tfmbankimport::showHeading(int row, const QStringList &headings, const StatementColumns &columns) {
    m_headingRow = row;
    QStringList choices;
    for (const QString &heading : headings) {
        // Headings are trimmed and de-duplicated, and empty ones are dropped; each combo starts
        // with a blank entry followed by these choices.
        const QString text = heading.trimmed();
        if (!text.isEmpty() && !choices.contains(text))
            choices << text;
    }
    for (const auto &[key, box] : m_fields) {
        box->clear();
        box->addItem(QString());
        box->addItems(choices);
        // Matching compares normalized texts and the first match wins. A field with no wanted
        // heading, or no match, stays on the blank entry.
        const QString wanted = StatementHeading::normalized(columns.field(key));
        if (wanted.isEmpty())
            continue;
        for (int i = 1; i < box->count(); ++i) {
            if (StatementHeading::normalized(box->itemText(i)) == wanted) {
                box->setCurrentIndex(i);
                break;
            }
        }
    }
    // The row is shown one-based. Without a heading row the note asks the user to pick one, but
    // only when a grid is loaded; with no grid it is empty.
    m_headingNote->setText(
        row >= 0 ? QStringLiteral("表头在第%1行；各项对应的列可在下面更改，双击预览中的一行可另选表头行。")
                       .arg(row + 1)
                 : (m_grid ? NoHeadingNote : QString()));
    markHeadingRow();
}

void Tfmbankimport::markHeadingRow() {
    for (int r = 0; r < m_preview->rowCount(); ++r) {
        for (int c = 0; c < m_preview->columnCount(); ++c) {
            QTableWidgetItem *item = m_preview->item(r, c);
            if (!item)
                continue;
            QFont font = item->font();
            font.setBold(r == m_headingRow);
            item->setFont(font);
            item->setBackground(r == m_headingRow ? QBrush(HeadingRowColour) : QBrush());
        }
    }
}

void Tfmbankimport::chooseTemplate(int index) {
    // Index 0, the automatic choice, clears the template and falls through to detection.
    if (index <= 0) {
        m_template.reset();
    } else {
        const QString name = m_templates->itemText(index);
        const std::optional<std::optional<StatementColumns>> found =
            guardedValue([&] { return m_bank.templateNamed(name); });
        // When the guarded lookup did not complete, nothing changes and the previous template is
        // kept.
        if (!found)
            return;
        // When no template has that name, the message is shown and the previous template is kept.
        if (!*found) {
            Messenger::instance().message(BankReconciliation::NoTemplateText.arg(name));
            return;
        }
        m_template = **found;
    }
    // With no file loaded only the template is stored, and the next loadFile applies it.
    if (!m_grid)
        return;
    if (!m_template) {
        const StatementHeading detected = StatementHeading::detect(*m_grid);
        showHeading(detected.row, detected.headings, detected.columns);
        return;
    }
    const StatementHeading located = StatementHeading::locate(*m_grid, *m_template);
    // Unlike loadFile, a template that finds no heading row here leaves the current heading and
    // choices as they are, with no fallback to detection.
    if (located.row < 0) {
        Messenger::instance().message(BankStatementFile::NoHeadingText);
        return;
    }
    showHeading(located.row, located.headings, *m_template);
}

StatementColumns Tfmbankimport::chosenColumns() const {
    StatementColumns columns;
    for (const auto &[key, box] : m_fields)
        columns.setField(key, box->currentText());
    return columns;
}

void Tfmbankimport::importFile() {
    const QString path = m_path->text().trimmed();
    // A path typed but not yet loaded is read first, which resets the combos to the detected or
    // template columns. A path equal to the loaded one is not read again.
    if (path != m_loadedPath && !loadFile(path))
        return;
    const QString saveAs = m_saveAs->text().trimmed();
    // The columns are read after any reload, so they match the file being imported.
    const StatementColumns columns = chosenColumns();
    const std::optional<BankReconciliation::Import> done =
        guardedValue([&] { return m_bank.importFile(path, columns, saveAs); });
    // An import that did not complete, or whose result shown turns down, leaves the dialog open.
    if (!done || !shown(*done))
        return;
    Messenger::instance().message(doneText(*done));
    // Accepting is what makes bankwindows::openImport return true.
    accept();
}

} // namespace ledgora
