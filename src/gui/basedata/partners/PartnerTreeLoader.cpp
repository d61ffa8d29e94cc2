/*
 * Fills tree widgets from the books' kept PartnerGroupTree and stamps each widget with the books'
 * partnerTreeCount in a dynamic property. upToDate compares that stamp, so a widget is rebuilt
 * only when the count has moved on. loadNow shows a placeholder item and paints it before the
 * build; schedule runs loadNow later through a timer. findTag searches the items depth-first by
 * the tag stored under TagRole.
 */
#include "PartnerTreeLoader.h"

#include "books/Books.h"
#include "common/Guarded.h"

#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace ledgora {

const int PartnerTreeLoader::TagRole = Qt::UserRole;

namespace {

// The books' tree count the widget was filled at.
constexpr const char *FilledAt = "partnerTreeCount";

// Recurses as deep as the groups nest; every item stores its group's tag under TagRole.
void addChildren(QTreeWidgetItem *item, const PartnerGroupTree::Node &node) {
    for (const PartnerGroupTree::Node &child : node.children) {
        auto *childItem = new QTreeWidgetItem(item, QStringList{child.name});
        childItem->setData(0, PartnerTreeLoader::TagRole, child.tag);
        addChildren(childItem, child);
    }
}

QTreeWidgetItem *find(QTreeWidgetItem *item, qint64 tag) {
    // The validity check keeps untagged items, such as the loading placeholder, from ever
    // matching, even for tag 0.
    if (item->data(0, PartnerTreeLoader::TagRole).isValid() &&
        item->data(0, PartnerTreeLoader::TagRole).toLongLong() == tag)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem *found = find(item->child(i), tag))
            return found;
    return nullptr;
}

} // namespace

bool PartnerTreeLoader::upToDate(const QTreeWidget *tree, const Books &books) {
    // An empty widget never counts as up to date. Without this, a widget with no stamp reads 0 and
    // would match a books count of 0.
    return tree->topLevelItemCount() > 0 &&
           tree->property(FilledAt).toULongLong() == books.partnerTreeCount();
}

void PartnerTreeLoader::loadNow(QTreeWidget *tree, Books &books) {
    if (!tree || !books.isOpen() || upToDate(tree, books))
        return;
    tree->clear();
    // Placeholder text while the tree is built; repaint paints it at once because the build holds
    // the event loop.
    new QTreeWidgetItem(tree, QStringList{QStringLiteral("加载往来单位，请稍侯...")});
    tree->repaint();
    guarded([&] {
        const PartnerGroupTree::Node &root = books.partnerTree();
        QTreeWidgetItem *rootItem = fill(tree, root);
        tree->setCurrentItem(rootItem);
        // The stamp is set last, inside the guarded call, so a build that throws leaves the
        // earlier stamp in place.
        tree->setProperty(FilledAt, books.partnerTreeCount());
    });
}

void PartnerTreeLoader::schedule(QTreeWidget *tree, Books &books) {
    QPointer<QTreeWidget> target(tree);
    // The QPointer turns null if the tree is deleted before the timer fires, and loadNow returns
    // on null. The timer's context is the tree itself, and `books` is captured by reference, so
    // the books must outlive the 100 ms.
    QTimer::singleShot(100, tree, [target, &books] { loadNow(target, books); });
}

QTreeWidgetItem *PartnerTreeLoader::fill(QTreeWidget *tree, const PartnerGroupTree::Node &root) {
    // Clearing first also removes any placeholder; only the root is expanded, one level deep.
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
