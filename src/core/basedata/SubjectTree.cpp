/*
 * Builds subject trees from the class rows of customer_kjkm under roots the caller supplies, then
 * answers lookups by walking them. readRows gives the rows in id order, and build hangs each row
 * under every already-created node whose id is its parent id. The tree owns its nodes through
 * unique_ptr, so the raw parent pointers and the pointers handed out by find, findByName,
 * depthFirst and branch stay valid while the tree lives. Lookups are linear scans of a freshly
 * built depth-first list.
 */
#include "SubjectTree.h"

#include "MoneyAccount.h"
#include "db/Database.h"

namespace ledgora {

namespace {

// Pre-order: the node first, then each child's whole subtree in turn.
void collect(const SubjectNode *node, std::vector<const SubjectNode *> &out) {
    out.push_back(node);
    for (const auto &child : node->children)
        collect(child.get(), out);
}

} // namespace

SubjectTree SubjectTree::build(const std::vector<Root> &roots, const std::vector<Row> &rows) {
    SubjectTree tree;
    std::vector<SubjectNode *> nodes;
    for (const Root &root : roots) {
        auto node = std::make_unique<SubjectNode>();
        node->id = root.id;
        node->name = root.name;
        // `nodes` keeps every created node in creation order as the candidates for parents; the
        // pointers stay valid because the unique_ptrs own the objects.
        nodes.push_back(node.get());
        tree.m_roots.push_back(std::move(node));
    }
    for (const Row &row : rows) {
        bool ok = false;
        // A parentid that is not a number after trimming, such as an empty one, drops the row.
        const qint64 parentId = row.parentId.trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        // Only the nodes that existed before this row count, so a row never becomes its own parent.
        const std::size_t existing = nodes.size();
        // If several existing nodes share the parent id, as when a root id repeats, the row is
        // copied under each. Example: with roots 24 and 25, a row with parentid 24 becomes one
        // child of 24, and a later row whose parentid is that child's id hangs below it.
        for (std::size_t i = 0; i < existing; ++i) {
            SubjectNode *parent = nodes[i];
            if (parent->id != parentId)
                continue;
            auto child = std::make_unique<SubjectNode>();
            child->id = row.id;
            child->name = row.name;
            child->memo = row.memo;
            child->sys = row.sys;
            child->parent = parent;
            nodes.push_back(child.get());
            parent->children.push_back(std::move(child));
        }
    }
    return tree;
}

std::vector<SubjectTree::Row> SubjectTree::readRows(Database &db) {
    std::vector<Row> rows;
    Statement query = db.prepare(QStringLiteral("SELECT id, parentid, 科目全名, 备注, sys FROM customer_kjkm "
                                                "WHERE parentid<>'mother' AND pro='class' ORDER BY id"));
    while (query.next())
        rows.push_back({query.integer(0), query.text(1), query.text(2), query.text(3), query.text(4)});
    return rows;
}

SubjectTree SubjectTree::read(Database &db, const std::vector<Root> &roots) {
    return build(roots, readRows(db));
}

SubjectTree SubjectTree::accounts(Database &db) {
    const MoneyAccount &cash = MoneyAccount::cash();
    const MoneyAccount &bank = MoneyAccount::bank();
    return read(db, {{cash.subjectId, cash.name}, {bank.subjectId, bank.name}});
}

const SubjectNode *SubjectTree::find(qint64 id) const {
    // Builds the whole depth-first list on each call, so a lookup costs a full walk.
    for (const SubjectNode *node : depthFirst())
        if (node->id == id)
            return node;
    return nullptr;
}

const SubjectNode *SubjectTree::findByName(const QString &name) const {
    const QString wanted = name.trimmed();
    for (const SubjectNode *node : depthFirst())
        if (node->name == wanted)
            return node;
    return nullptr;
}

std::vector<const SubjectNode *> SubjectTree::branch(const SubjectNode *node) {
    std::vector<const SubjectNode *> out;
    collect(node, out);
    return out;
}

std::vector<const SubjectNode *> SubjectTree::depthFirst() const {
    std::vector<const SubjectNode *> out;
    for (const auto &root : m_roots)
        collect(root.get(), out);
    return out;
}

} // namespace ledgora
