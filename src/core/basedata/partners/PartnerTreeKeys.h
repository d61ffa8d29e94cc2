#pragma once

#include "basedata/partners/PartnerGroupTree.h"

#include <QString>

namespace ledgora {

// How the tree's nodes map to `parentid` values: the root stands for the top level "mother".
class PartnerTreeKeys {
public:
    static constexpr qint64 Root = PartnerGroupTree::RootTag;

    static QString mother() { return QStringLiteral("mother"); }
    static QString parentKey(qint64 groupTag) {
        return groupTag == Root ? mother() : QString::number(groupTag);
    }
    // The tree node a `parentid` names: the root for "mother", else the group's id (0 when not a number).
    static qint64 groupTag(const QString &parentKey) {
        const QString key = parentKey.trimmed();
        return key == mother() ? Root : key.toLongLong();
    }
};

} // namespace ledgora
