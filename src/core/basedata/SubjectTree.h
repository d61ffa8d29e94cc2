#pragma once

#include "SubjectNode.h"

#include <QString>
#include <memory>
#include <vector>

namespace ledgora {

class Database;

// The subject tree of `customer_kjkm` below chosen roots, built in one pass in id order: a row is
// attached under every node that exists when the row is visited and whose id equals its parentid,
// so a row whose parent has a higher id never appears.
class SubjectTree {
public:
    struct Root {
        qint64 id = 0;
        QString name;
    };
    struct Row {
        qint64 id = 0;
        QString parentId;
        QString name;
        QString memo;
        QString sys;
    };

    SubjectTree() = default;
    SubjectTree(SubjectTree &&) = default;
    SubjectTree &operator=(SubjectTree &&) = default;

    static SubjectTree build(const std::vector<Root> &roots, const std::vector<Row> &rows);
    // Every class row that is not at the top, in id order.
    static std::vector<Row> readRows(Database &db);
    static SubjectTree read(Database &db, const std::vector<Root> &roots);
    // The account tree: cash and then bank deposits (MoneyAccount) with what hangs below them.
    static SubjectTree accounts(Database &db);

    const std::vector<std::unique_ptr<SubjectNode>> &roots() const { return m_roots; }
    // The first node with this id in depth-first order, or nullptr.
    const SubjectNode *find(qint64 id) const;
    // The first node with this name (blanks around `name` ignored) in depth-first order, or nullptr.
    const SubjectNode *findByName(const QString &name) const;
    // Every node, each parent before its children, children in tree order.
    std::vector<const SubjectNode *> depthFirst() const;
    // The node and everything below it: each child in tree order, followed by what is below it.
    static std::vector<const SubjectNode *> branch(const SubjectNode *node);

private:
    std::vector<std::unique_ptr<SubjectNode>> m_roots;
};

} // namespace ledgora
