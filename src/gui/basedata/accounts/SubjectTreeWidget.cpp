/*
 * Fills a one-column QTreeWidget from a SubjectTree, with each item carrying its subject id under
 * a private data role. It reads the single selection back as an id, an item or a SubjectChoice.
 */
#include "SubjectTreeWidget.h"

#include "basedata/SubjectTree.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>

namespace ledgora {

namespace {
// Ids are stored under this role of column 0, and idOf reads them back.
constexpr int IdRole = Qt::UserRole + 1;
}

SubjectTreeWidget::SubjectTreeWidget(const QString &objectName, QWidget *parent) : QTreeWidget(parent) {
    setObjectName(objectName);
    setColumnCount(1);
    header()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    QPalette colours = palette();
    // Copies the active highlight colours into the inactive group, which keeps the selection
    // visible after the focus leaves.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

void SubjectTreeWidget::load(const SubjectTree &tree) {
    clear();
    for (const auto &root : tree.roots())
        addChildren(addNode(nullptr, root->name, root->id), *root);
    // Clearing both the current item and the selection leaves selectedId() empty after a load.
    setCurrentItem(nullptr);
    clearSelection();
}

void SubjectTreeWidget::addChildren(QTreeWidgetItem *item, const SubjectNode &node) {
    for (const auto &child : node.children)
        addChildren(addNode(item, child->name, child->id), *child);
}

QTreeWidgetItem *SubjectTreeWidget::addNode(QTreeWidgetItem *parent, const QString &name, qint64 id) {
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, name);
    item->setData(0, IdRole, id);
    return item;
}

qint64 SubjectTreeWidget::idOf(const QTreeWidgetItem *item) {
    // A null item yields id 0.
    return item ? item->data(0, IdRole).toLongLong() : 0;
}

QTreeWidgetItem *SubjectTreeWidget::selectedItem() const {
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

SubjectChoice SubjectTreeWidget::selectedChoice() const {
    SubjectChoice chosen;
    const QTreeWidgetItem *item = selectedItem();
    if (!item)
        return chosen;
    chosen.accepted = true;
    chosen.id = idOf(item);
    chosen.name = item->text(0);
    return chosen;
}

std::optional<qint64> SubjectTreeWidget::selectedId() const {
    if (const QTreeWidgetItem *item = selectedItem())
        return idOf(item);
    return std::nullopt;
}

QTreeWidgetItem *SubjectTreeWidget::findId(qint64 id) const {
    // The iterator takes a non-const tree, hence the cast; it visits items in pre-order and
    // returns the first match.
    for (QTreeWidgetItemIterator it(const_cast<SubjectTreeWidget *>(this)); *it; ++it)
        if (idOf(*it) == id)
            return *it;
    return nullptr;
}

} // namespace ledgora
