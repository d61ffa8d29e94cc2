#pragma once

#include <QString>
#include <vector>

namespace ledgora {

class Database;

// The partner window's group tree: the root "往来单位" with the partner groups of `customer_wldw`
// (rows whose `pro` is "class") below it.
class PartnerGroupTree {
public:
    static constexpr qint64 RootTag = 9999999;

    struct Node {
        QString name;
        qint64 tag = 0; // the group's `id`; RootTag for the root
        std::vector<Node> children;
    };

    // Builds the tree in one pass: top-level groups (parent "mother") by ascending id, each put
    // first under the root, so they end in descending id order; then every other group by
    // ascending id, appended under each node already in the tree whose tag is its parent id. A
    // group whose parent comes later in id order finds no node and is left out. Throws DbError.
    static Node load(Database &db);
};

} // namespace ledgora
