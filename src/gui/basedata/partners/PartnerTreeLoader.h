#pragma once

#include "basedata/partners/PartnerGroupTree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ledgora {

class Books;

// The partner windows' way to the group tree: the books keep the tree once built, and a tree widget
// is filled again only when the kept tree was dropped since (the books drop it after every commit
// that changed partners, and on a reopen).
class PartnerTreeLoader {
public:
    // The tree items keep their group id (the root: PartnerGroupTree::RootTag) under this role.
    static const int TagRole;

    // Whether the widget shows the tree the books keep now.
    static bool upToDate(const QTreeWidget *tree, const Books &books);
    // Fills the tree unless it is up to date; the root becomes the current item.
    static void loadNow(QTreeWidget *tree, Books &books);
    // The same 100 ms from now.
    static void schedule(QTreeWidget *tree, Books &books);

    // Puts a built tree into a tree widget (the move dialog's own tree).
    static QTreeWidgetItem *fill(QTreeWidget *tree, const PartnerGroupTree::Node &root);
    static QTreeWidgetItem *findTag(QTreeWidget *tree, qint64 tag);
};

} // namespace ledgora
