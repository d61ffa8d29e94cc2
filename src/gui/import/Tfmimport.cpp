/*
 * Builds the partner import window and runs an import. The file comes from the browse button or a
 * double-click on the path box, which the event filter routes to browse. start runs PartnerImport
 * on that path on this thread, and its progress callback goes to showProgress, which redraws the
 * window without taking input. finish then shows a Tfmimportlog with the count and messages, a
 * done message, and closes the window accepted, unless shown(result) is false.
 */
#include "Tfmimport.h"

#include "ImportFileDialog.h"
#include "Tfmimportlog.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "db/DbError.h"
#include "import/PartnerImport.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>
#include <optional>

namespace ledgora {

namespace {

// Headings of the sample sheet, one per column; each SampleRows record has exactly this many cells
// (9).
const char *const SampleHeadings[] = {"编号",     "客户名称", "单位名称", "性别",    "税号",
                                      "银行帐号", "单位地址", "办公电话", "描述信息"};

// Five records that show the rules below them: a repeated number, an empty sex, a missing contact.
const char *const SampleRows[][9] = {
    {"1212", "张三", "华兴贸易有限公司", "男", "310104001", "6222020001", "上海市徐汇区", "021-64001234",
     "老客户"},
    {"1213", "李四", "东方纸业", "女", "", "", "杭州市", "0571-8800123", ""},
    {"1213", "王五", "北方物流", "男", "", "", "北京市", "", ""},
    {"1214", "赵六", "南方机械", "", "", "", "广州市", "", "新客户"},
    {"1215", "", "西部建材", "男", "", "", "成都市", "", ""},
};

// A wrapping label, so long rule texts break at the group box's width instead of widening the
// window.
QLabel *note(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

Tfmimport::Tfmimport(Books &books, QWidget *parent) : QDialog(parent, look::SizableDialog), m_books(books) {
    look::setUpWindow(this, QStringLiteral("Tfmimport"), QStringLiteral("导入Excel数据"));

    // The only import kind offered, checked from the start.
    auto *kind = new QRadioButton(QStringLiteral("客户资料数据"), this);
    kind->setObjectName(QStringLiteral("rb_khzl"));
    kind->setChecked(true);

    auto *rules = new QVBoxLayout;
    rules->setSpacing(6);
    rules->addWidget(note(QStringLiteral("导入时第一行请遵循如下格式："), this));
    rules->addWidget(sampleSheet());
    rules->addWidget(note(QStringLiteral("字段顺序没有限制。"), this));
    // These notes name sample rows by position (the 5th, 3rd and 4th records), so they must change
    // whenever SampleRows does.
    rules->addWidget(
        note(QStringLiteral("客户编号、客户名称和单位名称为必填，不满足任何一项时将不会导入该条记录。"
                            "(上述第5行记录将不会导入)"),
             this));
    rules->addWidget(note(QStringLiteral("客户编号存在相同的记录时，导入后编号后面自动添加\"_\" 。"
                                         "(上述第3行记录导入后编号为：1213_)"),
                          this));
    rules->addWidget(
        note(QStringLiteral("性别为空时，默认为男。(上述第4条记录导入后性别会被默认为男)"), this));
    auto *box = new QGroupBox(QStringLiteral("导入说明"), this);
    box->setLayout(rules);

    auto *fileLabel = new QLabel(QStringLiteral("Excel文件："), this);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("edit_khpath"));
    m_path->setPlaceholderText(QStringLiteral("双击或按\"浏览\"选择.xls、.xlsx或.csv文件"));
    // The event filter turns a double-click on the path box into browse.
    m_path->installEventFilter(this);
    fileLabel->setBuddy(m_path);
    QPushButton *browseButton = look::button(QStringLiteral("浏览..."), QStringLiteral("sBitBtn1"), this);
    connect(browseButton, &QPushButton::clicked, this, &Tfmimport::browse);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pb_import"));
    m_progress->setVisible(false);

    // Kept as a member so start can disable it while an import runs.
    m_start = look::button(QStringLiteral("开始导入"), QStringLiteral("sButton2"), this, look::ButtonWidth);
    QPushButton *close =
        look::button(QStringLiteral("关闭"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    connect(m_start, &QPushButton::clicked, this, &Tfmimport::start);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *file = new QHBoxLayout;
    file->addWidget(fileLabel);
    file->addWidget(m_path, 1);
    file->addWidget(browseButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(close);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 14, 16, 12);
    root->setSpacing(10);
    root->addWidget(kind);
    root->addWidget(box);
    root->addLayout(file);
    root->addWidget(m_progress);
    root->addLayout(buttons);
}

QWidget *Tfmimport::sampleSheet() {
    // Row and column counts come from the arrays, so adding a record or a heading resizes the
    // sheet.
    constexpr int Records = static_cast<int>(std::size(SampleRows));
    auto *sheet = new QTableWidget(Records, static_cast<int>(std::size(SampleHeadings)), this);
    sheet->setObjectName(QStringLiteral("sg_sample"));
    QStringList headings;
    for (const char *heading : SampleHeadings)
        headings << QString::fromUtf8(heading);
    sheet->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < Records; ++r)
        for (int c = 0; c < sheet->columnCount(); ++c)
            sheet->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(SampleRows[r][c])));
    sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheet->setSelectionMode(QAbstractItemView::NoSelection);
    sheet->setFocusPolicy(Qt::NoFocus);
    sheet->verticalHeader()->setDefaultSectionSize(22);
    // Columns fit their content, then both scroll bars are turned off and the fixed size below
    // covers header, columns and rows, so the whole sample shows.
    sheet->resizeColumnsToContents();
    sheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Width is the vertical header, both frame edges and every column; height is the horizontal
    // header, 22 per row (5 records give 110) and both frame edges.
    int width = sheet->verticalHeader()->sizeHint().width() + 2 * sheet->frameWidth();
    for (int c = 0; c < sheet->columnCount(); ++c)
        width += sheet->columnWidth(c);
    sheet->setFixedSize(width, sheet->horizontalHeader()->sizeHint().height() + Records * 22 +
                                   2 * sheet->frameWidth());
    return sheet;
}

bool Tfmimport::eventFilter(QObject *watched, QEvent *event) {
    // Only a double-click on the path box is consumed; every other event goes on to the base
    // filter.
    if (watched == m_path && event->type() == QEvent::MouseButtonDblClick) {
        browse();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfmimport::browse() {
    // The asker starts from the trimmed path; an empty answer leaves the path as it was.
    const QString chosen = ImportFileDialog::ask(this, m_path->text().trimmed());
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

void Tfmimport::showProgress(int done, int total) {
    // A total of 0 would give the range 0..0, which QProgressBar shows as busy, so the maximum is
    // at least 1.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(done);
    // The window stays drawn during a long import; input waits until it ends.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfmimport::start() {
    // The button is off while the import runs and enabled again afterwards, whatever the result.
    m_start->setEnabled(false);
    // The range 0..0 shows a busy bar until the first progress report sets a real range;
    // processEvents paints it before the import blocks.
    m_progress->setRange(0, 0);
    m_progress->setVisible(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const PartnerImportResult result =
        PartnerImport(m_books.db()).runFile(m_path->text().trimmed(), [this](int done, int total) {
            showProgress(done, total);
        });
    m_progress->setVisible(false);
    m_start->setEnabled(true);
    finish(result);
}

void Tfmimport::finish(const PartnerImportResult &result) {
    if (!shown(result))
        return;
    // Keeps only each row message's text, in the same order.
    const auto texts = [](const std::vector<PartnerImportResult::RowMessage> &messages) {
        QStringList list;
        for (const PartnerImportResult::RowMessage &m : messages)
            list << m.message;
        return list;
    };
    // Shown after every import, since it carries the count: the closing message is "导入已完成" alone.
    Tfmimportlog log(result.imported, texts(result.skipped), texts(result.warnings), this);
    log.exec();
    Messenger::instance().message(PartnerImport::Done);
    accept();
}

} // namespace ledgora
