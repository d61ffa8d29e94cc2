/*
 * A tree dialog over CategoryService for one kind of category. It reloads the tree and the rights
 * on every show, edits through the add, rename and delete buttons or the context menu, and shows
 * the memo of the selected node. Each service call runs inside guarded, and a non-empty check
 * message from the service is shown and stops the step. Picker mode is held as the text of a
 * hidden label. It changes only what OK and double-click do: the selection must pass checkPick
 * before the window accepts, and choice() reads it after the window closes.
 */
#include "CategoryWindow.h"

#include "SubjectTreeWidget.h"
#include "Tfm2input.h"
#include "auth/Rights.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// The text of the hidden lbl_dj label that marks picker mode; any other text, including none,
// means editor mode.
const QString PickerYes = QStringLiteral("yes");

// A small square with a plus (expand) or a minus (collapse).
QIcon boxIcon(bool plus) {
    // Draws an outlined white box at 2,2 with a horizontal bar at y 8; the vertical bar from 5 to
    // 11 turns the minus into a plus.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(80, 110, 160));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(2, 2, 11, 11);
    painter.setPen(QPen(QColor(16, 37, 127), 1.6));
    painter.drawLine(QPointF(5, 8), QPointF(11, 8));
    if (plus)
        painter.drawLine(QPointF(8, 5), QPointF(8, 11));
    return QIcon(pixmap);
}

QToolButton *smallButton(bool plus, const QString &hint, const QString &objectName, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(boxIcon(plus));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CategoryWindow::CategoryWindow(Books &books, CategoryService::Kind kind, QWidget *parent)
    : QDialog(parent, look::SizableDialog), m_books(books), m_db(books.db()), m_service(books.db(), kind) {
    // The kind picks the object names and captions, so the same window serves as both Tfmjbqtsr
    // and Tfmgxfy.
    const bool income = kind == CategoryService::Kind::Income;
    look::setUpWindow(this, income ? QStringLiteral("Tfmjbqtsr") : QStringLiteral("Tfmgxfy"),
                      income ? QStringLiteral("其他收入") : QStringLiteral("费用支出"));

    auto *label =
        new QLabel(income ? QStringLiteral("其他收入列表：") : QStringLiteral("费用支出列表："), this);
    m_tree =
        new SubjectTreeWidget(income ? QStringLiteral("tv_jbxx_qtsr") : QStringLiteral("tv_jbxx_fylx"), this);
    // The custom policy routes right clicks to showContextMenu instead of a default menu.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    label->setBuddy(m_tree);
    m_pickerFlag = new QLabel(this);
    m_pickerFlag->setObjectName(QStringLiteral("lbl_dj"));
    m_pickerFlag->hide();

    auto *expand = smallButton(true, QStringLiteral("展开所有分类"), QStringLiteral("sSpeedButton1"), this);
    auto *collapse =
        smallButton(false, QStringLiteral("合拢所有分类"), QStringLiteral("sSpeedButton2"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addStretch();
    top->addWidget(expand);
    top->addWidget(collapse);
    top->setSpacing(2);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo_info"));
    m_memo->setReadOnly(true);
    m_memo->setFixedHeight(64);
    auto *memoBox = new QGroupBox(QStringLiteral("备注:"), this);
    auto *memoLayout = new QVBoxLayout(memoBox);
    memoLayout->setContentsMargins(8, 4, 8, 8);
    memoLayout->addWidget(m_memo);

    m_add = look::button(QStringLiteral("添加子类"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    m_rename = look::button(QStringLiteral("修改"), QStringLiteral("sButton2"), this, look::ButtonWidth);
    m_delete = look::button(QStringLiteral("删除"), QStringLiteral("sButton3"), this, look::ButtonWidth);
    auto *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton4"), this, look::ButtonWidth);
    auto *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton5"), this, look::ButtonWidth);
    auto *side = new QVBoxLayout;
    side->setSpacing(8);
    // Moves the side buttons down by the height of the label row plus 6, so the first button lines
    // up with the top of the tree.
    side->addSpacing(top->sizeHint().height() + 6);
    for (QPushButton *button : {m_add, m_rename, m_delete})
        side->addWidget(button);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(close);

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addLayout(top);
    left->addWidget(m_tree, 1);
    left->addWidget(memoBox);
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(14, 10, 14, 14);
    root->setSpacing(12);
    root->addLayout(left, 1);
    root->addLayout(side);
    resize(480, 560);

    // The actions are separate from the buttons but share their slots; applyRights enables them,
    // and their enabled state is the only gate each edit slot checks.
    m_addAction = new QAction(QStringLiteral("添加子类"), this);
    m_renameAction = new QAction(QStringLiteral("修改"), this);
    m_deleteAction = new QAction(QStringLiteral("删除"), this);

    connect(m_add, &QPushButton::clicked, this, &CategoryWindow::addChild);
    connect(m_addAction, &QAction::triggered, this, &CategoryWindow::addChild);
    connect(m_rename, &QPushButton::clicked, this, &CategoryWindow::renameSelected);
    connect(m_renameAction, &QAction::triggered, this, &CategoryWindow::renameSelected);
    connect(m_delete, &QPushButton::clicked, this, &CategoryWindow::deleteSelected);
    connect(m_deleteAction, &QAction::triggered, this, &CategoryWindow::deleteSelected);
    connect(ok, &QPushButton::clicked, this, &CategoryWindow::confirm);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(expand, &QToolButton::clicked, m_tree, &QTreeWidget::expandAll);
    connect(collapse, &QToolButton::clicked, m_tree, &QTreeWidget::collapseAll);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CategoryWindow::showMemo);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &CategoryWindow::chooseByDoubleClick);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &CategoryWindow::showContextMenu);
}

void CategoryWindow::setPickerMode(bool on) {
    m_pickerFlag->setText(on ? PickerYes : QString());
}

bool CategoryWindow::isPickerMode() const {
    return m_pickerFlag->text() == PickerYes;
}

SubjectChoice CategoryWindow::choice() const {
    // Any close other than an accepted one yields an empty choice, so a cancelled picker never
    // reports the selected node.
    return result() == QDialog::Accepted ? m_tree->selectedChoice() : SubjectChoice();
}

void CategoryWindow::showEvent(QShowEvent *event) {
    // Loading here rather than in the constructor makes every show read the current tree and
    // rights.
    buildTree();
    applyRights();
    QDialog::showEvent(event);
    m_tree->setFocus();
}

void CategoryWindow::buildTree() {
    guarded([this] {
        m_tree->load(m_service.tree());
        m_tree->expandAll();
    });
    // The freshly loaded tree has no selection, so this clears the memo.
    showMemo();
}

void CategoryWindow::applyRights() {
    // Starts false, so a rights check that fails inside guarded leaves editing off.
    bool allowed = false;
    guarded([this, &allowed] { allowed = m_books.can(QString::fromUtf8(Rights::Categories)); });
    // Without the right, the buttons are hidden and the menu actions are disabled, which also
    // makes showContextMenu open nothing.
    for (QPushButton *button : {m_add, m_rename, m_delete})
        button->setVisible(allowed);
    for (QAction *action : {m_addAction, m_renameAction, m_deleteAction})
        action->setEnabled(allowed);
}

void CategoryWindow::showMemo() {
    const std::optional<qint64> id = m_tree->selectedId();
    if (!id) {
        m_memo->clear();
        return;
    }
    // The id is captured by value; the memo is read from the service again each time the selection
    // changes.
    guarded([this, id] { m_memo->setPlainText(m_service.memoOf(*id)); });
}

bool CategoryWindow::askNameAndMemo(QString &name, QString &memo) {
    Tfm2input dialog(this);
    dialog.setValues(name, memo);
    // Name and memo are written back only on OK; on cancel the caller's strings stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.name();
    memo = dialog.memo();
    return true;
}

void CategoryWindow::addChild() {
    // Checked because both the button and the action land here; when the right is missing, the
    // slot does nothing.
    if (!m_addAction->isEnabled())
        return;
    guarded([this] {
        QTreeWidgetItem *parent = m_tree->selectedItem();
        const std::optional<qint64> parentId = m_tree->selectedId();
        // With nothing selected the parent id is empty, and checkAdd decides whether that is
        // allowed.
        if (const QString message = m_service.checkAdd(parentId); !message.isEmpty()) {
            Messenger::instance().message(message);
            return;
        }
        QString name;
        QString memo;
        if (!askNameAndMemo(name, memo))
            return;
        const CategoryService::Result result = m_service.add(parentId, name, memo);
        if (!shown(result))
            return;
        // The new item gets the trimmed name and the id from the result, so the tree matches the
        // stored row without a reload.
        m_tree->addNode(parent, name.trimmed(), result.id);
        parent->setExpanded(true);
        showMemo();
    });
}

void CategoryWindow::renameSelected() {
    if (!m_renameAction->isEnabled())
        return;
    guarded([this] {
        QTreeWidgetItem *item = m_tree->selectedItem();
        const std::optional<qint64> id = m_tree->selectedId();
        const CategoryService::Editable editable = m_service.checkRename(id);
        if (!shown(editable))
            return;
        // The dialog starts from the item's current text and the memo that the rename check
        // returned.
        QString name = item->text(0);
        QString memo = editable.memo;
        if (!askNameAndMemo(name, memo))
            return;
        const CategoryService::Result result = m_service.rename(id, name, memo);
        if (!shown(result))
            return;
        item->setText(0, name.trimmed());
        showMemo();
    });
}

void CategoryWindow::deleteSelected() {
    if (!m_deleteAction->isEnabled())
        return;
    guarded([this] {
        QTreeWidgetItem *item = m_tree->selectedItem();
        const std::optional<qint64> id = m_tree->selectedId();
        if (const QString message = m_service.checkDelete(id); !message.isEmpty()) {
            Messenger::instance().message(message);
            return;
        }
        // The question names the item's text; when ask returns false, the step stops before the
        // service is called.
        if (!Messenger::instance().ask({CategoryService::deleteQuestion(item->text(0))}))
            return;
        const CategoryService::Result result = m_service.remove(id);
        if (!shown(result))
            return;
        // Deleting the item removes it and its sub-items from the tree; showMemo then follows
        // whatever is selected afterwards.
        delete item;
        showMemo();
    });
}

void CategoryWindow::confirm() {
    // In editor mode, OK just closes the window without checking the selection.
    if (!isPickerMode()) {
        accept();
        return;
    }
    guarded([this] {
        // checkPick gets the selected id or none; a non-empty message keeps the window open so
        // another category can be chosen.
        if (const QString message = m_service.checkPick(m_tree->selectedId()); !message.isEmpty()) {
            Messenger::instance().message(message);
            return;
        }
        accept();
    });
}

void CategoryWindow::chooseByDoubleClick() {
    // In editor mode, a double-click does nothing here.
    if (isPickerMode())
        confirm();
}

void CategoryWindow::showContextMenu(const QPoint &pos) {
    // The add action's state stands for all three actions, since applyRights sets them together.
    if (!m_addAction->isEnabled())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pm_tree"));
    menu.addAction(m_addAction);
    menu.addAction(m_renameAction);
    menu.addSeparator();
    menu.addAction(m_deleteAction);
    // Maps the position from the viewport, whose coordinates the context signal uses, to the
    // screen.
    menu.exec(m_tree->viewport()->mapToGlobal(pos));
}

} // namespace ledgora
