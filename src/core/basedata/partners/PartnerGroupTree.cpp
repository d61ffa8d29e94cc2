/*
 * Builds the partner group tree from customer_wldw with two queries that share one SELECT text.
 * Its %1 becomes parentid=? for the top level and parentid<>? for the rest. Top-level groups hang
 * directly under the root node. Each deeper group is attached through a depth-first search for
 * every node whose tag equals the group's numeric parent id.
 */
#include "PartnerGroupTree.h"

#include "db/Database.h"

namespace ledgora {

namespace {

// Children before their parents, so that appending to a node never moves a node still to be visited.
void collectTagged(PartnerGroupTree::Node &node, qint64 tag, std::vector<PartnerGroupTree::Node *> &found) {
    for (PartnerGroupTree::Node &child : node.children)
        collectTagged(child, tag, found);
    if (node.tag == tag)
        found.push_back(&node);
}

} // namespace

PartnerGroupTree::Node PartnerGroupTree::load(Database &db) {
    Node root{QStringLiteral("往来单位"), RootTag, {}};
    const QString select =
        QStringLiteral("SELECT id, parentid, 单位名称 FROM customer_wldw WHERE pro=? AND %1 ORDER BY id");
    // Both queries bind the same two values: pro "class" and the top-level parent key "mother".
    const QVariantList params{QStringLiteral("class"), QStringLiteral("mother")};

    for (const QVariantMap &row : db.rows(select.arg(QStringLiteral("parentid=?")), params)) {
        Node group{row.value(QStringLiteral("单位名称")).toString(),
                   row.value(QStringLiteral("id")).toLongLong(),
                   {}};
        root.children.insert(root.children.begin(), std::move(group));
    }

    for (const QVariantMap &row : db.rows(select.arg(QStringLiteral("parentid<>?")), params)) {
        bool numeric = false;
        const qint64 parent = row.value(QStringLiteral("parentid")).toString().trimmed().toLongLong(&numeric);
        // A parentid that is not a whole number after trimming names no group, so the row is
        // skipped.
        if (!numeric)
            continue;
        std::vector<Node *> parents;
        collectTagged(root, parent, parents);
        for (Node *node : parents)
            node->children.push_back(Node{row.value(QStringLiteral("单位名称")).toString(),
                                          row.value(QStringLiteral("id")).toLongLong(),
                                          {}});
    }
    return root;
}

} // namespace ledgora
