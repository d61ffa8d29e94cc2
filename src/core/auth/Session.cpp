#include "Session.h"

#include "Rights.h"
#include "platform/AppState.h"

namespace ledgora {

void Session::begin(const UserRecord &user) {
    AppState &state = AppState::instance();
    state.userNumber = user.number;
    state.userName = user.name;
    state.isSys = user.isSys;
}

UserRecord Session::current() {
    const AppState &state = AppState::instance();
    return {state.userNumber, state.userName, state.isSys};
}

bool Session::can(Database &db, const QString &right) {
    return Rights::has(db, AppState::instance().userNumber, right);
}

QString Session::logoutQuestion() {
    const AppState &state = AppState::instance();
    return QStringLiteral("确定要注销：") + state.userNumber + u'-' + state.userName +
           QStringLiteral("  吗？");
}

QString Session::userCaption() {
    const AppState &state = AppState::instance();
    return state.userName + u'(' + state.userNumber + u')';
}

} // namespace ledgora
