/*
 * Formats names for statement rows; a category's indent grows with the square of its level, so
 * level 2 gets 2 × 2 + 5 = 9 blanks.
 */
#include "StatementText.h"

#include "basedata/SubjectNode.h"

namespace ledgora::statementtext {

QString rootName(const QString &name) {
    return QStringLiteral("【 ") + name + QStringLiteral(" 】");
}

QString categoryName(const SubjectNode &node) {
    const int depth = node.level();
    const QString name =
        node.hasChildren() ? QStringLiteral("【") + node.name + QStringLiteral("】") : node.name;
    return QString(depth * depth + 5, QLatin1Char(' ')) + name;
}

} // namespace ledgora::statementtext
