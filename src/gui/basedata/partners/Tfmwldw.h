#pragma once

#include "PartnerChoice.h"
#include "PartnerHooks.h"

#include <QDialog>
#include <QList>
#include <utility>

class QAction;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ledgora {

class Books;
class Database;

// "往来单位": the partner groups in a tree, the content of the chosen group in a list. Shown with
// the management flag `lbl_pro` "show" it maintains groups and partners; shown without it, it is
// the partners' picker of the voucher windows.
class Tfmwldw : public QDialog {
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int KindRole = Qt::UserRole + 1;
    enum class ItemKind { Up = 1, Group, Partner };

    // Opens the partner detail ledger and the import through `hooks`.
    Tfmwldw(Books &books, PartnerHooks hooks, QWidget *parent = nullptr);

    Books &books() const { return m_books; }
    void setHooks(PartnerHooks hooks) { m_hooks = std::move(hooks); }

    void setManagementMode(bool on);
    bool isManagementMode() const;
    // The window is on screen as a voucher's picker.
    bool isPickerOnScreen() const { return isVisible() && !isManagementMode(); }

    // Fills the tree now if it does not match the books, then selects the group (the root tag for
    // the top level) and lists it. False when the group has no node in the tree.
    bool selectGroup(qint64 groupTag);
    // Selects the list entry with this id alone. False when the list has none.
    bool selectListItem(qint64 id);
    // The first selected list entry when it is a partner, after an OK return.
    PartnerChoice choice() const;

    // Icons ("图标") or report ("列表") view of the list.
    void setIconView(bool icons);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Construction.
    void buildActions();
    void buildMenus();
    QWidget *buildTreeSide();
    QWidget *buildListSide();

    // Listing and selection.
    void listNode(QTreeWidgetItem *node);
    void listGroup(qint64 groupTag);
    void refreshList();
    QTreeWidgetItem *addListItem(ItemKind kind, qint64 id, const QString &name, const QString &number);
    QList<QTreeWidgetItem *> selectedItems() const;
    QTreeWidgetItem *firstSelected() const;
    QTreeWidgetItem *rootNode() const;
    bool rootListed() const;
    void goUp();
    void openGroup(qint64 id);
    void activate(QTreeWidgetItem *item);
    void applyRights();
    void updateActions();
    void showListMenu(const QPoint &pos);
    void showTreeMenu(const QPoint &pos);

    // Commands.
    void newGroup();
    void newPartner();
    void modifySelected();
    void deleteSelected();
    void renameNode();
    void deleteNode();
    void moveSelected();
    void openLedger();
    void openSearch();
    void openImport();
    enum class Pick { List, Tree };
    // The selected list item or tree node that may be changed; otherwise shows why and gives null.
    QTreeWidgetItem *editableChoice(Pick from, const QString &noneText);

    Books &m_books;
    Database &m_db;
    PartnerHooks m_hooks;
    qint64 m_listedTag = 0;
    bool m_canManage = false;

    QLabel *m_mode = nullptr;
    QTreeWidget *m_tree = nullptr;
    QTreeWidget *m_list = nullptr;
    QListView *m_icons = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_headers = nullptr;
    QPushButton *m_newGroup = nullptr;
    QPushButton *m_newPartner = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;

    QAction *m_upAction = nullptr;
    QAction *m_iconAction = nullptr;
    QAction *m_reportAction = nullptr;
    QAction *m_ledgerAction = nullptr;
    QAction *m_newGroupAction = nullptr;
    QAction *m_newPartnerAction = nullptr;
    QAction *m_modifyAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_moveAction = nullptr;
    QAction *m_renameNodeAction = nullptr;
    QAction *m_deleteNodeAction = nullptr;
    QMenu *m_listMenu = nullptr;
    QMenu *m_treeMenu = nullptr;
};

} // namespace ledgora
