/*
 * Partner window: a group tree on the left and, on the right, the contents of one group shown
 * either as a two-column list or as an icon view. The two views share one model and one selection
 * model. The tree's current item drives listNode and then listGroup, which refills the list with
 * an up entry, groups and partners, each tagged with an id and an ItemKind. m_listedTag holds the
 * listed group (0 for none) and can differ from the current node after a group is opened from the
 * list. Management mode lives in a hidden label's text. updateActions derives every menu action's
 * enabled state from the selection, the current node and m_canManage.
 */
#include "Tfmwldw.h"

#include "PartnerTreeLoader.h"
#include "auth/Rights.h"
#include "basedata/partners/PartnerBook.h"
#include "basedata/partners/PartnerTreeKeys.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// Management mode is on exactly when the hidden label holds this text; any other text means picker
// mode.
const QString ManagementMode = QStringLiteral("show");
constexpr int NameWidth = 300;
constexpr int NumberWidth = 150;

// The kind is stored as an int under KindRole by addListItem.
Tfmwldw::ItemKind kindOf(const QTreeWidgetItem *item) {
    return static_cast<Tfmwldw::ItemKind>(item->data(0, Tfmwldw::KindRole).toInt());
}

QAction *action(const QString &text, QObject *parent) {
    return new QAction(text, parent);
}

} // namespace

Tfmwldw::Tfmwldw(Books &books, PartnerHooks hooks, QWidget *parent)
    : QDialog(parent, look::SizableDialog | Qt::WindowMaximizeButtonHint), m_books(books), m_db(books.db()),
      m_hooks(std::move(hooks)) {
    look::setUpWindow(this, QStringLiteral("Tfmwldw"), QStringLiteral("往来单位"));

    m_mode = new QLabel(this);
    m_mode->setObjectName(QStringLiteral("lbl_pro"));
    m_mode->hide();

    buildActions();

    // Only the four buttons with a slot are kept, so that applyRights can hide them. Search,
    // ledger and import stay visible for everyone.
    const struct {
        const char *text;
        const char *name;
        QPushButton **slot;
        void (Tfmwldw::*command)();
    } buttons[] = {
        {"新建分类", "sButton1", &m_newGroup, &Tfmwldw::newGroup},
        {"新建往来单位", "sButton2", &m_newPartner, &Tfmwldw::newPartner},
        {"修改", "sButton3", &m_modify, &Tfmwldw::modifySelected},
        {"删除", "sButton4", &m_delete, &Tfmwldw::deleteSelected},
        {"查找", "sButton5", nullptr, &Tfmwldw::openSearch},
        {"往来明细帐", "sButton6", nullptr, &Tfmwldw::openLedger},
        {"数据导入", "sButton7", nullptr, &Tfmwldw::openImport},
    };
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    for (const auto &b : buttons) {
        QPushButton *button =
            look::fittedButton(QString::fromUtf8(b.text), QString::fromLatin1(b.name), this);
        if (b.slot)
            *b.slot = button;
        connect(button, &QPushButton::clicked, this, b.command);
        bottom->addWidget(button);
    }
    bottom->addStretch();
    auto *ok = look::fittedButton(QStringLiteral("确定"), QStringLiteral("sButton8"), this);
    auto *close = look::fittedButton(QStringLiteral("关闭"), QStringLiteral("sButton9"), this);
    bottom->addWidget(ok);
    bottom->addWidget(close);
    // Accepts with no check; choice() decides afterwards whether a partner was chosen.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *sides = new QHBoxLayout;
    sides->setSpacing(10);
    sides->addWidget(buildTreeSide());
    sides->addWidget(buildListSide(), 1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 12);
    root->setSpacing(10);
    root->addLayout(sides, 1);
    root->addLayout(bottom);

    buildMenus();
    resize(880, 560);
}

void Tfmwldw::buildActions() {
    m_upAction = action(QStringLiteral("向上"), this);
    m_iconAction = action(QStringLiteral("图标"), this);
    m_reportAction = action(QStringLiteral("列表"), this);
    // Both view actions are checkable, and setIconView sets both checks, which keeps exactly one
    // of them checked.
    for (QAction *view : {m_iconAction, m_reportAction})
        view->setCheckable(true);
    m_reportAction->setChecked(true);
    m_ledgerAction = action(QStringLiteral("往来明细帐"), this);
    m_newGroupAction = action(QStringLiteral("新建分类"), this);
    m_newPartnerAction = action(QStringLiteral("新建往来单位"), this);
    m_modifyAction = action(QStringLiteral("修改"), this);
    m_deleteAction = action(QStringLiteral("删除"), this);
    m_moveAction = action(QStringLiteral("往来单位移动到..."), this);
    // The tree menu has its own rename and delete actions, enabled by the current node rather than
    // by the list selection.
    m_renameNodeAction = action(QStringLiteral("修改"), this);
    m_deleteNodeAction = action(QStringLiteral("删除"), this);

    connect(m_upAction, &QAction::triggered, this, &Tfmwldw::goUp);
    connect(m_iconAction, &QAction::triggered, this, [this] { setIconView(true); });
    connect(m_reportAction, &QAction::triggered, this, [this] { setIconView(false); });
    connect(m_ledgerAction, &QAction::triggered, this, &Tfmwldw::openLedger);
    connect(m_newGroupAction, &QAction::triggered, this, &Tfmwldw::newGroup);
    connect(m_newPartnerAction, &QAction::triggered, this, &Tfmwldw::newPartner);
    connect(m_modifyAction, &QAction::triggered, this, &Tfmwldw::modifySelected);
    connect(m_deleteAction, &QAction::triggered, this, &Tfmwldw::deleteSelected);
    connect(m_moveAction, &QAction::triggered, this, &Tfmwldw::moveSelected);
    connect(m_renameNodeAction, &QAction::triggered, this, &Tfmwldw::renameNode);
    connect(m_deleteNodeAction, &QAction::triggered, this, &Tfmwldw::deleteNode);
}

void Tfmwldw::buildMenus() {
    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("pm_list"));
    m_listMenu->addAction(m_upAction);
    m_listMenu->addSeparator();
    QMenu *arrange = m_listMenu->addMenu(QStringLiteral("排列方式"));
    arrange->addAction(m_iconAction);
    arrange->addAction(m_reportAction);
    m_listMenu->addAction(m_ledgerAction);
    m_listMenu->addSeparator();
    m_listMenu->addAction(m_newGroupAction);
    m_listMenu->addAction(m_newPartnerAction);
    m_listMenu->addSeparator();
    m_listMenu->addAction(m_modifyAction);
    m_listMenu->addAction(m_deleteAction);
    m_listMenu->addAction(m_moveAction);

    m_treeMenu = new QMenu(this);
    m_treeMenu->setObjectName(QStringLiteral("pm_tree"));
    m_treeMenu->addAction(m_renameNodeAction);
    m_treeMenu->addAction(m_deleteNodeAction);
}

QWidget *Tfmwldw::buildTreeSide() {
    auto *side = new QWidget(this);
    auto *label = new QLabel(QStringLiteral("往来单位分类"), side);
    m_tree = new QTreeWidget(side);
    m_tree->setObjectName(QStringLiteral("tv_select_wldw"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setMouseTracking(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setMinimumWidth(210);
    label->setBuddy(m_tree);

    auto *expand = look::fittedButton(QStringLiteral("展开所有分类"), QStringLiteral("sSpeedButton1"), side);
    auto *collapse =
        look::fittedButton(QStringLiteral("合拢所有分类"), QStringLiteral("sSpeedButton2"), side);
    auto *small = new QHBoxLayout;
    small->setSpacing(6);
    small->addWidget(expand);
    small->addWidget(collapse);

    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(label);
    layout->addWidget(m_tree, 1);
    layout->addLayout(small);

    // After expanding or collapsing, the listed group is read again from the database; this does
    // nothing while no group is listed.
    connect(expand, &QPushButton::clicked, this, [this] {
        m_tree->expandAll();
        refreshList();
    });
    connect(collapse, &QPushButton::clicked, this, [this] {
        m_tree->collapseAll();
        refreshList();
    });
    // A null current item (after the tree is cleared) reaches listNode too and empties the list.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { listNode(current); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, &Tfmwldw::showTreeMenu);
    return side;
}

QWidget *Tfmwldw::buildListSide() {
    auto *side = new QWidget(this);
    m_headers = new QWidget(side);
    auto *headerLayout = new QHBoxLayout(m_headers);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    // The caption cells take the list's column widths (300 and 150) and replace its hidden header;
    // the third cell stretches over the rest of the row.
    QLabel *nameHeader = look::headerCell(QStringLiteral("往来单位名称"), m_headers);
    nameHeader->setFixedWidth(NameWidth);
    QLabel *numberHeader = look::headerCell(QStringLiteral("编号"), m_headers);
    numberHeader->setFixedWidth(NumberWidth);
    headerLayout->addWidget(nameHeader);
    headerLayout->addWidget(numberHeader);
    headerLayout->addWidget(look::headerCell(QString(), m_headers), 1);

    m_list = new QTreeWidget(side);
    m_list->setObjectName(QStringLiteral("lv_wldw"));
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setColumnWidth(0, NameWidth);
    m_list->setColumnWidth(1, NumberWidth);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setUniformRowHeights(true);
    m_list->setIconSize(QSize(16, 16));

    m_icons = new QListView(side);
    m_icons->setObjectName(QStringLiteral("lv_wldw_icons"));
    m_icons->setViewMode(QListView::IconMode);
    m_icons->setIconSize(QSize(32, 32));
    m_icons->setGridSize(QSize(132, 76));
    m_icons->setWordWrap(true);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setMovement(QListView::Static);
    m_icons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_icons->setContextMenuPolicy(Qt::CustomContextMenu);
    // Sharing the model and the selection model means both views show the same items and
    // selections, and selectedItems() serves both.
    m_icons->setModel(m_list->model());
    m_icons->setSelectionModel(m_list->selectionModel());

    m_views = new QStackedWidget(side);
    m_views->addWidget(m_list);
    m_views->addWidget(m_icons);

    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // One text line plus 6 px matches the tree side's caption and spacing, so the list's caption
    // row lines up with the top of the tree.
    layout->addSpacing(6 + fontMetrics().height());
    layout->addWidget(m_headers);
    layout->addWidget(m_views, 1);

    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { activate(item); });
    connect(m_icons, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { activate(m_list->topLevelItem(index.row())); });
    connect(m_list, &QWidget::customContextMenuRequested, this, &Tfmwldw::showListMenu);
    connect(m_icons, &QWidget::customContextMenuRequested, this, &Tfmwldw::showListMenu);
    return side;
}

void Tfmwldw::setManagementMode(bool on) {
    m_mode->setText(on ? ManagementMode : QString());
}

bool Tfmwldw::isManagementMode() const {
    return m_mode->text() == ManagementMode;
}

void Tfmwldw::setIconView(bool icons) {
    m_views->setCurrentWidget(icons ? static_cast<QWidget *>(m_icons) : m_list);
    // The caption row belongs to the report view only.
    m_headers->setVisible(!icons);
    m_iconAction->setChecked(icons);
    m_reportAction->setChecked(!icons);
}

void Tfmwldw::done(int result) {
    QDialog::done(result);
    // Runs after QDialog::done, so the result is already set. A later exec that does not call
    // setManagementMode(true) runs as a picker (openPartnerAt, for instance).
    setManagementMode(false);
}

void Tfmwldw::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    applyRights();
    // The load is deferred 100 ms so the window paints before the tree is built.
    if (!PartnerTreeLoader::upToDate(m_tree, m_books))
        PartnerTreeLoader::schedule(m_tree, m_books);
}

void Tfmwldw::applyRights() {
    // A failing rights query counts as no right; the result is refreshed on every show.
    m_canManage =
        quietValue([this] { return m_books.can(QString::fromUtf8(Rights::Partners)); }).value_or(false);
    for (QPushButton *button : {m_newGroup, m_newPartner, m_modify, m_delete})
        button->setVisible(m_canManage);
    updateActions();
}

bool Tfmwldw::selectGroup(qint64 groupTag) {
    // Loads at once rather than on a timer so findTag can find the group before the first show.
    // The show that follows then finds the tree up to date.
    PartnerTreeLoader::loadNow(m_tree, m_books);
    QTreeWidgetItem *node = PartnerTreeLoader::findTag(m_tree, groupTag);
    if (!node)
        return false;
    // Setting the item that is already current emits no currentItemChanged, so that case lists the
    // node here.
    const bool same = m_tree->currentItem() == node;
    m_tree->setCurrentItem(node);
    node->setExpanded(true);
    if (same)
        listNode(node);
    return true;
}

bool Tfmwldw::selectListItem(qint64 id) {
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        // Skips the up entry, whose id is 0.
        if (kindOf(item) != ItemKind::Up && item->data(0, IdRole).toLongLong() == id) {
            m_list->clearSelection();
            m_list->setCurrentItem(item);
            item->setSelected(true);
            m_list->scrollToItem(item);
            return true;
        }
    }
    return false;
}

PartnerChoice Tfmwldw::choice() const {
    PartnerChoice chosen;
    const QTreeWidgetItem *item = firstSelected();
    // Needs an accepted dialog and a first selected item that is a partner. The first is the
    // topmost selected row, not the one clicked first.
    if (result() != QDialog::Accepted || !item || kindOf(item) != ItemKind::Partner)
        return chosen;
    chosen.accepted = true;
    chosen.id = item->data(0, IdRole).toLongLong();
    chosen.name = item->text(0);
    return chosen;
}

void Tfmwldw::listNode(QTreeWidgetItem *node) {
    // A node without a tag (the loading placeholder), or no node at all, empties the list.
    const QVariant tag = node ? node->data(0, PartnerTreeLoader::TagRole) : QVariant();
    if (!tag.isValid()) {
        m_list->clear();
        // A tag of 0 means nothing is listed, which disables the up and new actions.
        m_listedTag = 0;
        updateActions();
        return;
    }
    listGroup(tag.toLongLong());
}

void Tfmwldw::listGroup(qint64 groupTag) {
    std::vector<PartnerBook::Item> items;
    // Contents are read before clearing, so a failed read leaves the old list and m_listedTag in
    // place.
    if (!guarded([&] { items = PartnerBook(m_db).contents(groupTag); }))
        return;
    m_list->clear();
    m_listedTag = groupTag;
    // Every group except the root gets an up entry, with id 0 and no number.
    if (groupTag != PartnerTreeKeys::Root)
        addListItem(ItemKind::Up, 0, QStringLiteral("向上"), QString());
    for (const PartnerBook::Item &item : items)
        addListItem(item.group ? ItemKind::Group : ItemKind::Partner, item.id, item.name, item.number);
    updateActions();
}

void Tfmwldw::refreshList() {
    if (m_listedTag != 0)
        listGroup(m_listedTag);
}

QTreeWidgetItem *Tfmwldw::addListItem(ItemKind kind, qint64 id, const QString &name, const QString &number) {
    auto *item = new QTreeWidgetItem(m_list, QStringList{name, number});
    item->setData(0, IdRole, id);
    item->setData(0, KindRole, static_cast<int>(kind));
    item->setIcon(0, look::partnerIcon(kind == ItemKind::Up      ? look::PartnerIcon::Up
                                       : kind == ItemKind::Group ? look::PartnerIcon::Group
                                                                 : look::PartnerIcon::Partner));
    return item;
}

QList<QTreeWidgetItem *> Tfmwldw::selectedItems() const {
    QList<QTreeWidgetItem *> items;
    // Walks the rows top to bottom, which fixes the order that firstSelected and choice rely on.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            items << m_list->topLevelItem(i);
    return items;
}

QTreeWidgetItem *Tfmwldw::firstSelected() const {
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

QTreeWidgetItem *Tfmwldw::rootNode() const {
    // The root is found by its tag, not by its position in the tree.
    return PartnerTreeLoader::findTag(m_tree, PartnerTreeKeys::Root);
}

bool Tfmwldw::rootListed() const {
    return m_listedTag == PartnerTreeKeys::Root;
}

void Tfmwldw::goUp() {
    QTreeWidgetItem *node = m_tree->currentItem();
    // There is nothing above when no group or the root is listed.
    if (!node || m_listedTag == 0 || rootListed())
        return;
    // A group listed from the list without a node of its own goes back to the selected node.
    if (node->data(0, PartnerTreeLoader::TagRole).toLongLong() != m_listedTag) {
        listNode(node);
        return;
    }
    // Making the parent current emits currentItemChanged, and its handler lists the parent.
    if (QTreeWidgetItem *parentNode = node->parent())
        m_tree->setCurrentItem(parentNode);
}

void Tfmwldw::openGroup(qint64 id) {
    QTreeWidgetItem *node = m_tree->currentItem();
    // When the listed group is the current node, opening one of its child groups moves the tree to
    // that child's node. Otherwise the group is listed without a node, and goUp later returns to
    // the current node.
    if (node && node->data(0, PartnerTreeLoader::TagRole).toLongLong() == m_listedTag) {
        for (int i = 0; i < node->childCount(); ++i) {
            if (node->child(i)->data(0, PartnerTreeLoader::TagRole).toLongLong() == id) {
                // Expanding first makes the child node visible before it becomes current.
                node->setExpanded(true);
                m_tree->setCurrentItem(node->child(i));
                return;
            }
        }
    }
    listGroup(id);
}

void Tfmwldw::activate(QTreeWidgetItem *item) {
    if (!item)
        return;
    switch (kindOf(item)) {
    case ItemKind::Up:
        goUp();
        return;
    case ItemKind::Group:
        openGroup(item->data(0, IdRole).toLongLong());
        return;
    case ItemKind::Partner:
        // In picker mode a double-clicked partner closes the window as the choice. In management
        // mode it opens modify, but only with the partners right.
        if (!isManagementMode())
            accept();
        else if (m_canManage)
            modifySelected();
        return;
    }
}

void Tfmwldw::updateActions() {
    const QList<QTreeWidgetItem *> items = selectedItems();
    // Only the first selected row is checked: a selection starting with the up entry disables
    // modify and delete. Move needs every selected row to be a partner, so a partner together with
    // a group disables it.
    const bool itemChosen = !items.isEmpty() && kindOf(items.front()) != ItemKind::Up;
    const bool allPartners =
        !items.isEmpty() && std::all_of(items.begin(), items.end(), [](const QTreeWidgetItem *item) {
            return kindOf(item) == ItemKind::Partner;
        });
    const QTreeWidgetItem *node = m_tree->currentItem();
    // Requires a tagged node other than the root, so the root can never be renamed or deleted.
    const bool nodeChosen = node && node->data(0, PartnerTreeLoader::TagRole).isValid() &&
                            node->data(0, PartnerTreeLoader::TagRole).toLongLong() != PartnerTreeKeys::Root;

    m_upAction->setEnabled(m_listedTag != 0 && !rootListed());
    m_newGroupAction->setEnabled(m_canManage && m_listedTag != 0);
    m_newPartnerAction->setEnabled(m_canManage && m_listedTag != 0);
    m_modifyAction->setEnabled(m_canManage && itemChosen);
    m_deleteAction->setEnabled(m_canManage && itemChosen);
    m_moveAction->setEnabled(m_canManage && allPartners);
    m_renameNodeAction->setEnabled(m_canManage && nodeChosen);
    m_deleteNodeAction->setEnabled(m_canManage && nodeChosen);
}

void Tfmwldw::showListMenu(const QPoint &pos) {
    // Recomputed at each popup so the enabled states match the selection at the moment of the
    // click.
    updateActions();
    // The sender is either the list or the icon view; the position is in that view's viewport and
    // is mapped to screen coordinates for popup.
    auto *view = qobject_cast<QAbstractItemView *>(sender());
    m_listMenu->popup((view ? view->viewport() : m_list->viewport())->mapToGlobal(pos));
}

void Tfmwldw::showTreeMenu(const QPoint &pos) {
    updateActions();
    m_treeMenu->popup(m_tree->viewport()->mapToGlobal(pos));
}

} // namespace ledgora
