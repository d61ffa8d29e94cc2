#include "CliContext.h"

#include "CliFailure.h"
#include "JsonOut.h"
#include "auth/Rights.h"
#include "auth/Session.h"
#include "auth/UserService.h"
#include "db/DataModule.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"

#include <QFileInfo>

namespace ledgora::cli {

CliContext::CliContext(QString user, std::optional<QString> password)
    : m_user(std::move(user)), m_password(std::move(password)) {}

Database &CliContext::books() {
    DataModule &module = DataModule::instance();
    if (m_loggedIn)
        return module.main();
    const QString home = AppPaths::home();
    if (!QFileInfo::exists(AppPaths::mainDatabase()))
        throw CliFailure::usage(
            QStringLiteral("no books in %1 (lay them out with: ledgora-cli --home DIR init)").arg(home));
    const Config config(home);
    module.open(home, config);
    if (!module.layoutNotice().isEmpty())
        JsonOut::printLine(stderr, QStringLiteral("ledgora-cli: ") + module.layoutNotice());
    const QString password =
        m_password.value_or(m_user == QLatin1String(Rights::Admin) ? config.defaultAdminPassword()
                                                                   : config.defaultStaffPassword());
    const UserService::LoginResult login = UserService(module.main()).login(m_user, password);
    if (!login.passed())
        throw CliFailure::denied(login.message);
    Session::begin(login.user);
    m_loggedIn = true;
    return module.main();
}

Database &CliContext::books(const QString &right) {
    Database &db = books();
    require(right);
    return db;
}

void CliContext::require(const QString &right) {
    if (!Session::can(books(), right))
        throw CliFailure::denied(missingRightText(right));
}

QString CliContext::missingRightText(const QString &right) {
    return QStringLiteral("你的帐号没有权限使用此功能（%1）").arg(right);
}

} // namespace ledgora::cli
