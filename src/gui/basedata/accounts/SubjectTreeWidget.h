#pragma once

#include "SubjectChoice.h"

#include <QTreeWidget>
#include <optional>

namespace ledgora {

class SubjectTree;
struct SubjectNode;

// A read-only tree of subjects; every item holds its subject id. The selection stays visible
// when the tree loses the focus.
class SubjectTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit SubjectTreeWidget(const QString &objectName, QWidget *parent = nullptr);

    // Clears the tree and fills it; no item is selected afterwards.
    void load(const SubjectTree &tree);
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &name, qint64 id);

    static qint64 idOf(const QTreeWidgetItem *item);
    std::optional<qint64> selectedId() const;
    QTreeWidgetItem *selectedItem() const;
    // The selected subject as a picker hands it back; not accepted when nothing is selected.
    SubjectChoice selectedChoice() const;
    // The first item holding this id, depth first; nullptr when there is none.
    QTreeWidgetItem *findId(qint64 id) const;

private:
    void addChildren(QTreeWidgetItem *item, const SubjectNode &node);
};

} // namespace ledgora
