/*
 * Opens the books lazily and logs the user in once per run. Every database request goes through
 * db(), which after the first success only returns the open database. The right checks call it
 * too, so db(right), require(right) and openBooks(right) each log in first when needed.
 */
#include "CliContext.h"

#include "CliFailure.h"
#include "JsonOut.h"
#include "auth/Rights.h"
#include "auth/UserService.h"
#include "db/EngineFactory.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"

#include <QFileInfo>

namespace ledgora::cli {

CliContext::CliContext(QString user, std::optional<QString> password)
    : m_user(std::move(user)), m_password(std::move(password)) {}

Database &CliContext::db() {
    if (m_loggedIn)
        return m_books.db();
    const QString home = AppPaths::home();
    const Config config(home);
    // Local books need the main database file to exist. Books on a server skip that check.
    if (!EngineFactory::onServer(config) && !QFileInfo::exists(AppPaths::mainDatabase()))
        throw CliFailure::usage(
            QStringLiteral("no books in %1 (lay them out with: ledgora-cli --home DIR init)").arg(home));
    m_books.open(home, config);
    if (!m_books.layoutNotice().isEmpty())
        JsonOut::printLine(stderr, QStringLiteral("ledgora-cli: ") + m_books.layoutNotice());
    const QString password =
        m_password.value_or(m_user == QLatin1String(Rights::Admin) ? config.defaultAdminPassword()
                                                                   : config.defaultStaffPassword());
    const UserService::LoginResult login = UserService(m_books.db()).login(m_user, password);
    // An engine failure keeps its own exit code 4. Any other failed login is denied with exit 3.
    if (login.engineFailed)
        throwUnlessOk(login);
    if (!login.passed())
        throw CliFailure::denied(login.message);
    m_books.logIn(login.user);
    m_loggedIn = true;
    return m_books.db();
}

Books &CliContext::heldBooks() {
    m_books.hold(AppPaths::home());
    return m_books;
}

Database &CliContext::db(const QString &right) {
    Database &main = db();
    require(right);
    return main;
}

void CliContext::require(const QString &right) {
    db();
    if (!m_books.can(right))
        throw CliFailure::denied(missingRightText(right));
}

QString CliContext::missingRightText(const QString &right) {
    return QStringLiteral("你的帐号没有权限使用此功能（%1）").arg(right);
}

} // namespace ledgora::cli
