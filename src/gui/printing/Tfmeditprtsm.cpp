/*
 * Lists the stored extra voucher lines and lets the user add, change, remove and reorder them in
 * the list widget, writing the whole list back only from save. The text box is both the input for
 * new lines and the editor for the line last clicked. Loading and saving run through PrintLayout
 * inside guarded, and closing discards every edit.
 */
#include "Tfmeditprtsm.h"

#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "printing/PrintLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

const QString Tfmeditprtsm::EmptyText = QStringLiteral("内容不能为空");
const QString Tfmeditprtsm::NoLineText = QStringLiteral("请选择一条文字信息");

Tfmeditprtsm::Tfmeditprtsm(Database &db, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_db(db), m_list(new QListWidget(this)),
      m_text(new QPlainTextEdit(this)) {
    look::setUpWindow(this, QStringLiteral("Tfmeditprtsm"), QStringLiteral("编辑打印额外文字信息"));

    m_list->setObjectName(QStringLiteral("lb_sm"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_text->setObjectName(QStringLiteral("memo_info"));
    m_text->setTabChangesFocus(true);
    m_text->setFixedHeight(64);
    // Copies the clicked line into the editor so change() can rewrite it in place.
    connect(m_list, &QListWidget::itemClicked, this, [this] {
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        if (!selected.isEmpty())
            m_text->setPlainText(selected.front()->text());
    });

    auto *listLabel = new QLabel(QStringLiteral("文字信息列表："), this);
    auto *textLabel = new QLabel(QStringLiteral("内容："), this);
    listLabel->setBuddy(m_list);
    textLabel->setBuddy(m_text);

    struct ButtonSpec {
        const char *name;
        const char *text;
    };
    // This order fixes the indices connected below: 0 add, 1 change, 2 remove, 3 up, 4 down, 5
    // save, 6 close.
    const ButtonSpec specs[] = {{"sButton1", "添加"}, {"sButton2", "修改"}, {"sButton3", "删除"},
                                {"sButton6", "上移"}, {"sButton7", "下移"}, {"sButton5", "确定"},
                                {"sButton4", "关闭"}};
    QPushButton *buttons[7];
    auto *side = new QVBoxLayout;
    for (int i = 0; i < 7; ++i) {
        buttons[i] = look::button(QString::fromUtf8(specs[i].text), QString::fromLatin1(specs[i].name), this);
        buttons[i]->setFixedWidth(80);
        // Spacing before the move buttons and before save, plus a stretch before save, pushes save
        // and close to the bottom.
        if (i == 3 || i == 5)
            side->addSpacing(12);
        if (i == 5)
            side->addStretch(1);
        side->addWidget(buttons[i]);
    }
    connect(buttons[0], &QPushButton::clicked, this, &Tfmeditprtsm::add);
    connect(buttons[1], &QPushButton::clicked, this, &Tfmeditprtsm::change);
    connect(buttons[2], &QPushButton::clicked, this, &Tfmeditprtsm::remove);
    connect(buttons[3], &QPushButton::clicked, this, [this] { move(-1); });
    connect(buttons[4], &QPushButton::clicked, this, [this] { move(1); });
    connect(buttons[5], &QPushButton::clicked, this, &Tfmeditprtsm::save);
    connect(buttons[6], &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(12);
    grid->addWidget(listLabel, 0, 0);
    grid->addWidget(m_list, 1, 0);
    grid->addWidget(textLabel, 2, 0);
    grid->addWidget(m_text, 3, 0);
    grid->addLayout(side, 1, 1, 3, 1);
    grid->setRowStretch(1, 1);
    setFixedSize(520, 380);

    // Runs once the widgets exist; the lines fill the list in stored order.
    guarded([this] { m_list->addItems(PrintLayout::loadExtraLines(m_db)); });
}

void Tfmeditprtsm::add() {
    const QString text = m_text->toPlainText();
    // Only exactly empty text is refused; whitespace-only text is added.
    if (text.isEmpty()) {
        Messenger::instance().message(EmptyText);
        return;
    }
    m_list->addItem(text);
    m_text->clear();
}

void Tfmeditprtsm::change() {
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        Messenger::instance().message(NoLineText);
        return;
    }
    selected.front()->setText(m_text->toPlainText());
}

void Tfmeditprtsm::remove() {
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // takeItem detaches the item and hands it over, so it is deleted here; the editor is cleared
    // as well.
    delete m_list->takeItem(m_list->row(selected.front()));
    m_text->clear();
}

// by is -1 or +1 and works on the current row, not the selection. Nothing happens without a
// current row or at an end: row 0 moved by -1 gives target -1.
void Tfmeditprtsm::move(int by) {
    const int row = m_list->currentRow();
    const int target = row + by;
    if (row < 0 || target < 0 || target >= m_list->count())
        return;
    QListWidgetItem *item = m_list->takeItem(row);
    m_list->insertItem(target, item);
    // Keeps the moved line current so repeated presses keep moving it.
    m_list->setCurrentRow(target);
}

// Lines are saved in displayed order; when guarded reports failure the dialog stays open with the
// edits intact.
void Tfmeditprtsm::save() {
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines << m_list->item(i)->text();
    if (!guarded([&] { PrintLayout::saveExtraLines(m_db, lines); }))
        return;
    accept();
}

} // namespace ledgora
