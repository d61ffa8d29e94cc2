/*
 * Carries out the partner window's commands: adding, renaming and deleting groups and partners,
 * moving partners, and opening the ledger, the search and the import. Each command that changes
 * data needs m_canManage. The commands on existing entries first get their item from
 * editableChoice, which also asks the book whether it may be changed. The database call then runs
 * inside guarded, and its outcome passes through shown. Only when both succeed is the tree or list
 * changed in place, so the window matches the books without a full reload. New entries go under
 * m_listedTag, the group now listed.
 */
#include "PartnerDialogs.h"
#include "PartnerTreeLoader.h"
#include "Tfmautocon2.h"
#include "Tfmwldw.h"
#include "Tfmwldwsearch.h"
#include "basedata/partners/PartnerBook.h"
#include "basedata/partners/PartnerGroups.h"
#include "basedata/partners/PartnerTreeKeys.h"
#include "basedata/staff/Tfmbm.h"
#include "common/Guarded.h"
#include "common/Messenger.h"

#include <QTreeWidget>

namespace ledgora {

namespace {

Tfmwldw::ItemKind kindOf(const QTreeWidgetItem *item) {
    return static_cast<Tfmwldw::ItemKind>(item->data(0, Tfmwldw::KindRole).toInt());
}

qint64 idOf(const QTreeWidgetItem *item) {
    return item->data(0, Tfmwldw::IdRole).toLongLong();
}

qint64 tagOf(const QTreeWidgetItem *node) {
    return node->data(0, PartnerTreeLoader::TagRole).toLongLong();
}

} // namespace

// With no manage right it gives null without a message. From the list it takes the first selected
// entry: with no selection it shows noneText, and an Up entry gives null silently. From the tree
// it takes the current node, which must carry a TagRole value and must not be the root. In both
// cases PartnerBook's editRefusal then decides, and a non-empty refusal is shown and gives null.
QTreeWidgetItem *Tfmwldw::editableChoice(Pick from, const QString &noneText) {
    if (!m_canManage)
        return nullptr;
    QTreeWidgetItem *item = nullptr;
    qint64 id = 0;
    if (from == Pick::List) {
        item = firstSelected();
        if (!item) {
            Messenger::instance().message(noneText);
            return nullptr;
        }
        if (kindOf(item) == ItemKind::Up)
            return nullptr;
        id = idOf(item);
    } else {
        item = m_tree->currentItem();
        if (!item || tagOf(item) == PartnerTreeKeys::Root ||
            !item->data(0, PartnerTreeLoader::TagRole).isValid()) {
            Messenger::instance().message(noneText);
            return nullptr;
        }
        id = tagOf(item);
    }
    QString refusal;
    // A failed refusal lookup gives null too, so nothing is changed when the check could not run.
    if (!guarded([&] { refusal = PartnerBook(m_db).editRefusal(id); }))
        return nullptr;
    if (!refusal.isEmpty()) {
        Messenger::instance().message(refusal);
        return nullptr;
    }
    return item;
}

void Tfmwldw::newGroup() {
    // A zero m_listedTag means no group is listed, so there is no parent for the new entry.
    if (!m_canManage || m_listedTag == 0)
        return;
    const std::optional<QString> name =
        Tfmbm::ask(this, QString(), QStringLiteral("添加往来单位分类"), QStringLiteral("分类名称"));
    if (!name)
        return;
    PartnerOutcome made;
    if (!guarded([&] { made = PartnerGroups(m_db).add(m_listedTag, *name); }) || !shown(made))
        return;
    // The new node goes first among the listed group's children, and that node is expanded so it
    // can be seen. The list entry is added even when the tree has no node for the group.
    if (QTreeWidgetItem *node = PartnerTreeLoader::findTag(m_tree, m_listedTag)) {
        auto *child = new QTreeWidgetItem(QStringList{*name});
        child->setData(0, PartnerTreeLoader::TagRole, made.id);
        node->insertChild(0, child);
        node->setExpanded(true);
    }
    addListItem(ItemKind::Group, made.id, *name, QString());
}

void Tfmwldw::newPartner() {
    if (!m_canManage || m_listedTag == 0)
        return;
    const std::optional<PartnerOutcome> made = addPartnerWithDialog(this, m_db, m_listedTag);
    if (!made)
        return;
    std::optional<PartnerBook::Row> row;
    // The name and number are read back from the book instead of being taken from the dialog. If
    // that read fails, the partner is saved but stays unlisted until the list is refilled.
    if (guarded([&] { row = PartnerBook(m_db).read(made->id); }) && row)
        addListItem(ItemKind::Partner, made->id, row->fields.name, row->fields.number);
}

void Tfmwldw::modifySelected() {
    QTreeWidgetItem *item = editableChoice(Pick::List, QStringLiteral("请选择一个分类或往来单位"));
    if (!item)
        return;
    const qint64 id = idOf(item);

    if (kindOf(item) == ItemKind::Partner) {
        if (!modifyPartnerWithDialog(this, m_db, id))
            return;
        std::optional<PartnerBook::Row> row;
        if (guarded([&] { row = PartnerBook(m_db).read(id); }) && row) {
            item->setText(0, row->fields.name);
            item->setText(1, row->fields.number);
        }
        return;
    }

    const std::optional<QString> name =
        Tfmbm::ask(this, item->text(0), QStringLiteral("修改名称"), QStringLiteral("名称"));
    if (!name)
        return;
    PartnerOutcome renamed;
    // A group renamed from the list is renamed in its tree node too, when findTag finds one, so
    // both views agree.
    if (!guarded([&] { renamed = PartnerGroups(m_db).rename(id, *name, PartnerGroups::From::List); }) ||
        !shown(renamed))
        return;
    item->setText(0, *name);
    if (QTreeWidgetItem *node = PartnerTreeLoader::findTag(m_tree, id))
        node->setText(0, *name);
}

void Tfmwldw::deleteSelected() {
    QTreeWidgetItem *item = editableChoice(Pick::List, QStringLiteral("请选择一个分类或往来单位。"));
    if (!item)
        return;
    const qint64 id = idOf(item);
    if (!Messenger::instance().ask({QStringLiteral("此分类包括下级的往来单位都会将被删除.确定要") +
                                    item->text(0) + QStringLiteral("吗?")}))
        return;
    PartnerOutcome removed;
    if (!guarded([&] { removed = PartnerGroups(m_db).remove(id); }) || !shown(removed))
        return;
    // A deleted group also loses its tree node; delete on a null findTag result does nothing. The
    // list item is freed after that, and updateActions runs because the selection is now gone.
    if (kindOf(item) == ItemKind::Group)
        delete PartnerTreeLoader::findTag(m_tree, id);
    delete item;
    updateActions();
}

void Tfmwldw::renameNode() {
    QTreeWidgetItem *node = editableChoice(Pick::Tree, QStringLiteral("请选择一个类别"));
    if (!node)
        return;
    const qint64 id = tagOf(node);
    const std::optional<QString> name =
        Tfmbm::ask(this, node->text(0), QStringLiteral("修改名称"), QStringLiteral("名称"));
    if (!name)
        return;
    PartnerOutcome renamed;
    if (!guarded([&] { renamed = PartnerGroups(m_db).rename(id, *name, PartnerGroups::From::Tree); }) ||
        !shown(renamed))
        return;
    node->setText(0, *name);
}

void Tfmwldw::deleteNode() {
    QTreeWidgetItem *node = editableChoice(Pick::Tree, QStringLiteral("请选择一个分类"));
    if (!node)
        return;
    const qint64 id = tagOf(node);
    if (!Messenger::instance().ask({QStringLiteral("此单位包括下级单位都会将被删除.确定要") + node->text(0) +
                                    QStringLiteral("吗?")}))
        return;
    PartnerOutcome removed;
    if (!guarded([&] { removed = PartnerGroups(m_db).remove(id); }) || !shown(removed))
        return;
    // The parent is read before the node is freed. The parent becomes current so the list shows a
    // group that still exists.
    QTreeWidgetItem *parentNode = node->parent();
    delete node;
    if (parentNode)
        m_tree->setCurrentItem(parentNode);
    listNode(m_tree->currentItem());
}

void Tfmwldw::moveSelected() {
    const QList<QTreeWidgetItem *> items = selectedItems();
    if (!m_canManage || items.isEmpty())
        return;
    QList<qint64> ids;
    for (const QTreeWidgetItem *item : items) {
        // One entry that is not a partner, such as a group or the Up entry, cancels the whole move
        // without a message.
        if (kindOf(item) != ItemKind::Partner)
            return;
        ids << idOf(item);
    }
    Tfmautocon2 dialog(m_db, ids, this);
    dialog.exec();
    // The list is reread however the dialog closed, because the move may have taken partners out
    // of the listed group.
    refreshList();
}

void Tfmwldw::openLedger() {
    const QTreeWidgetItem *item = firstSelected();
    // The Up entry is ignored silently; any other non-partner, or no selection, shows a message.
    if (item && kindOf(item) == ItemKind::Up)
        return;
    if (!item || kindOf(item) != ItemKind::Partner) {
        Messenger::instance().message(QStringLiteral("请选择一个往来单位"));
        return;
    }
    m_hooks.openLedger(this, idOf(item), item->text(0));
}

void Tfmwldw::openSearch() {
    // The search gets this window so a double-clicked hit can be selected here when the window is
    // a picker.
    Tfmwldwsearch search(m_books, m_hooks, this, this);
    search.exec();
}

void Tfmwldw::openImport() {
    if (!m_hooks.openImport(this))
        return;
    // A successful import may add groups, so selectGroup on the root tag refills the tree if it no
    // longer matches the books and lists the top level.
    selectGroup(PartnerTreeKeys::Root);
}

} // namespace ledgora
