#pragma once

#include "mainwindow/PartnerGroupTree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ledgora {

class Database;
class Tmainform;

// The partner windows' way to the group tree: the main window fills it and keeps the flag that says
// whether it matches the books; without a running main window (tests) the same is done here.
class PartnerTreeLoader {
public:
    // The tree items keep their group id (the root: PartnerGroupTree::RootTag) under this role.
    static const int TagRole;

    static bool loaded();
    // Partner and group edits make the tree be filled again next time.
    static void invalidate();
    // Fills the tree unless it is filled already; selecting the root lists it.
    static void loadNow(QTreeWidget *tree, Database &db);
    // The same 100 ms from now.
    static void schedule(QTreeWidget *tree, Database &db);

    // Puts a built tree into a tree widget (the move dialog's own tree).
    static QTreeWidgetItem *fill(QTreeWidget *tree, const PartnerGroupTree::Node &root);
    static QTreeWidgetItem *findTag(QTreeWidget *tree, qint64 tag);

    // The running main window when it has opened the books, else nullptr.
    static Tmainform *mainWindow();
};

} // namespace ledgora
