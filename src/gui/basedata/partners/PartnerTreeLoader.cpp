#include "PartnerTreeLoader.h"

#include "common/Messenger.h"
#include "db/DbError.h"
#include "mainwindow/Tmainform.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace ledgora {

const int PartnerTreeLoader::TagRole = Tmainform::PartnerTagRole;

namespace {

bool &ownFlag() {
    static bool loaded = false;
    return loaded;
}

void addChildren(QTreeWidgetItem *item, const PartnerGroupTree::Node &node) {
    for (const PartnerGroupTree::Node &child : node.children) {
        auto *childItem = new QTreeWidgetItem(item, QStringList{child.name});
        childItem->setData(0, PartnerTreeLoader::TagRole, child.tag);
        addChildren(childItem, child);
    }
}

QTreeWidgetItem *find(QTreeWidgetItem *item, qint64 tag) {
    if (item->data(0, PartnerTreeLoader::TagRole).isValid() &&
        item->data(0, PartnerTreeLoader::TagRole).toLongLong() == tag)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem *found = find(item->child(i), tag))
            return found;
    return nullptr;
}

} // namespace

Tmainform *PartnerTreeLoader::mainWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<Tmainform *>(widget); main && main->databaseReady())
            return main;
    return nullptr;
}

bool PartnerTreeLoader::loaded() {
    Tmainform *main = mainWindow();
    return main ? main->partnerTreeLoaded() : ownFlag();
}

void PartnerTreeLoader::invalidate() {
    ownFlag() = false;
    if (Tmainform *main = mainWindow())
        main->invalidatePartnerTree();
}

void PartnerTreeLoader::loadNow(QTreeWidget *tree, Database &db) {
    // A tree that was never filled (a new window) is filled whatever the flag says.
    if (tree->topLevelItemCount() == 0)
        invalidate();
    if (Tmainform *main = mainWindow()) {
        main->loadPartnerTree(tree);
        return;
    }
    if (ownFlag())
        return;
    tree->clear();
    new QTreeWidgetItem(tree, QStringList{QStringLiteral("加载往来单位，请稍侯...")});
    try {
        const PartnerGroupTree::Node root = PartnerGroupTree::load(db);
        tree->clear();
        QTreeWidgetItem *rootItem = fill(tree, root);
        tree->setCurrentItem(rootItem);
        ownFlag() = true;
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
    }
}

void PartnerTreeLoader::schedule(QTreeWidget *tree, Database &db) {
    if (tree->topLevelItemCount() == 0)
        invalidate();
    if (Tmainform *main = mainWindow()) {
        main->schedulePartnerTreeLoad(tree);
        return;
    }
    QTimer::singleShot(100, tree, [tree, &db] { loadNow(tree, db); });
}

QTreeWidgetItem *PartnerTreeLoader::fill(QTreeWidget *tree, const PartnerGroupTree::Node &root) {
    tree->clear();
    auto *rootItem = new QTreeWidgetItem(tree, QStringList{root.name});
    rootItem->setData(0, TagRole, root.tag);
    addChildren(rootItem, root);
    tree->expandItem(rootItem);
    return rootItem;
}

QTreeWidgetItem *PartnerTreeLoader::findTag(QTreeWidget *tree, qint64 tag) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *found = find(tree->topLevelItem(i), tag))
            return found;
    return nullptr;
}

} // namespace ledgora
