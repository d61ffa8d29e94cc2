#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace ledgora {

// One node of a subject tree: an account, a category or one of the fixed roots.
struct SubjectNode {
    qint64 id = 0;
    QString name; // 科目全名
    QString memo; // 备注
    QString sys;  // "1" for a system subject
    SubjectNode *parent = nullptr;
    std::vector<std::unique_ptr<SubjectNode>> children;

    bool isRoot() const { return parent == nullptr; }
    bool hasChildren() const { return !children.empty(); }
    // The root is level 0.
    int level() const {
        int depth = 0;
        for (const SubjectNode *up = parent; up; up = up->parent)
            ++depth;
        return depth;
    }
};

} // namespace ledgora
