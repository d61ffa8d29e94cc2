#pragma once

#include <QString>

namespace ledgora {

struct SubjectNode;

// How the month-end statements write a category's name: a category with sub-categories in "【】",
// every category below the top indented by depth × depth + 5 blanks (depth 1 below the top).
namespace statementtext {

QString rootName(const QString &name); // "【 收入类 】"
QString categoryName(const SubjectNode &node);

} // namespace statementtext

} // namespace ledgora
