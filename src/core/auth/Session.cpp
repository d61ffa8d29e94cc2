/*
 * Keeps the logged-in user and builds the texts shown for them; rights checks pass the user's
 * number to Rights::has, so admin is answered without a query.
 */
#include "Session.h"

#include "Rights.h"

namespace ledgora {

void Session::rename(const QString &number, const QString &name) {
    m_user.number = number;
    m_user.name = name;
}

bool Session::can(Database &db, const QString &right) const {
    return Rights::has(db, m_user.number, right);
}

QString Session::logoutQuestion() const {
    return QStringLiteral("确定要注销：") + m_user.number + u'-' + m_user.name + QStringLiteral("  吗？");
}

QString Session::userCaption() const {
    return m_user.name + u'(' + m_user.number + u')';
}

} // namespace ledgora
