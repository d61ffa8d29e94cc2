/*
 * Handles the users' password operations against customer_members. Each operation looks the user
 * up by number, checks the entered password with PasswordHash, and returns an outcome carrying the
 * message to show. A login also needs the login right from Rights; once it passes, a stored hash
 * that needsRehash flags is swapped for a fresh Argon2id hash. Only login turns an engine error
 * into a result; the other operations do not catch it.
 */
#include "UserService.h"

#include "PasswordHash.h"
#include "Rights.h"
#include "db/Database.h"

namespace ledgora {

namespace {
// One text serves both an unknown number and a wrong password, so the reply does not tell which of
// the two it was.
const QString WrongLogin =
    QStringLiteral("职员编号或密码不正确 (请检查是否区分字母大小写或数字小键盘是否已开启)");
const QString WrongPassword = QStringLiteral("密码不正确 (请检查是否区分字母大小写或数字小键盘是否已开启)");
const QString EmptyPassword = QStringLiteral("密码不能为空");
} // namespace

UserService::UserService(Database &db) : m_db(db) {}

QStringList UserService::userNumbers() {
    QStringList numbers;
    for (const QVariantMap &row :
         m_db.rows(QStringLiteral("SELECT 职员编号 FROM customer_members ORDER BY %1").arg(m_db.rowKey())))
        numbers.append(row.value(QStringLiteral("职员编号")).toString());
    return numbers;
}

// When a number appears more than once, the first row by row key is taken; no row gives nullopt.
std::optional<UserService::StoredUser> UserService::find(const QString &number) {
    const auto rows =
        m_db.rows(QStringLiteral("SELECT %1 AS id, 职员编号, 职员姓名, pw, pro FROM customer_members "
                                 "WHERE 职员编号=? ORDER BY %1 LIMIT 1")
                      .arg(m_db.rowKey()),
                  {number});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap &row = rows.front();
    StoredUser user;
    user.rowId = row.value(QStringLiteral("id")).toLongLong();
    user.record.number = row.value(QStringLiteral("职员编号")).toString();
    user.record.name = row.value(QStringLiteral("职员姓名")).toString();
    user.record.isSys = row.value(QStringLiteral("pro")).toString() == QLatin1String("sys");
    user.hash = row.value(QStringLiteral("pw")).toString();
    return user;
}

UserService::LoginResult UserService::login(const QString &number, const QString &password) {
    try {
        return checkLogin(number, password);
    } catch (const DbError &error) {
        LoginResult failed;
        // Only the Outcome part is overwritten with the engine's failure. countsAsFailure stays
        // false, so an engine error does not use up one of the user's attempts.
        static_cast<Outcome &>(failed) = Outcome::failure(error);
        failed.reason = LoginOutcome::WrongCredentials;
        return failed;
    }
}

UserService::LoginResult UserService::checkLogin(const QString &number, const QString &password) {
    LoginResult result;
    if (number.isEmpty()) {
        result.reason = LoginOutcome::EmptyNumber;
        result.message = QStringLiteral("职员编号不能为空");
        result.countsAsFailure = true;
        return result;
    }
    if (password.isEmpty()) {
        result.reason = LoginOutcome::EmptyPassword;
        result.message = EmptyPassword;
        result.countsAsFailure = true;
        return result;
    }
    const auto user = find(number);
    // The password is checked before the login right, so only someone who knew the password ever
    // sees the no-right message.
    if (!user || !PasswordHash::verify(password, user->hash)) {
        result.reason = LoginOutcome::WrongCredentials;
        result.message = WrongLogin;
        result.countsAsFailure = true;
        return result;
    }
    // This refusal is not counted as a failure, because the password already matched.
    if (!Rights::has(m_db, number, QString::fromUtf8(Rights::Login))) {
        result.reason = LoginOutcome::NoLoginRight;
        result.message = QStringLiteral("你的帐号没有权限登录本软件");
        return result;
    }
    // Runs only after a full pass, using the password that was just verified. A legacy MD5 digest
    // always needs a rehash, so it is overwritten through its row id.
    if (PasswordHash::needsRehash(user->hash))
        m_db.exec(QStringLiteral("UPDATE customer_members SET pw=? WHERE %1=?").arg(m_db.rowKey()),
                  {PasswordHash::make(password), user->rowId});
    result.reason = LoginOutcome::Passed;
    result.user = user->record;
    return result;
}

// An empty password is refused before any lookup; after that, a missing user and a wrong password
// get the same refusal.
UserService::CheckResult UserService::confirmPassword(const QString &userNumber, const QString &password) {
    if (password.isEmpty())
        return Outcome::refusal(EmptyPassword);
    const auto user = find(userNumber);
    if (!user || !PasswordHash::verify(password, user->hash))
        return Outcome::refusal(WrongPassword);
    return {};
}

UserService::ChangeResult UserService::changePassword(const QString &userNumber, const QString &oldPassword,
                                                      const QString &newPassword,
                                                      const QString &confirmation) {
    // The checks run in a fixed order and the first failing one answers. A wrong old password with
    // an empty new one reports WrongOld, and a 13-character new password reports TooLong even when
    // the confirmation matches.
    if (oldPassword.isEmpty())
        return {ChangeOutcome::EmptyOld, QStringLiteral("旧密码不能为空")};
    const auto user = find(userNumber);
    if (!user)
        return {ChangeOutcome::UserMissing, QStringLiteral("找不到当前用户资料，用户丢失")};
    if (!PasswordHash::verify(oldPassword, user->hash))
        return {ChangeOutcome::WrongOld, QStringLiteral("旧密码不正确")};
    if (newPassword.isEmpty())
        return {ChangeOutcome::EmptyNew, QStringLiteral("新密码不能为空")};
    // The window's boxes already stop here; this holds every other caller to the same limit.
    if (newPassword.size() > MaxPasswordLength)
        return {ChangeOutcome::TooLong, QStringLiteral("密码最长为12位")};
    if (newPassword != confirmation)
        return {ChangeOutcome::Mismatch, QStringLiteral("新密码校对不正确，请检查")};
    m_db.exec(QStringLiteral("UPDATE customer_members SET pw=? WHERE 职员编号=?"),
              {PasswordHash::make(newPassword), userNumber});
    return {ChangeOutcome::Changed, QStringLiteral("密码修改完成")};
}

// A missing user, an empty password and a wrong one all get the same refusal.
UserService::CheckResult UserService::unlock(const QString &lockedUser, const QString &password) {
    const auto user = find(lockedUser);
    if (!user || password.isEmpty() || !PasswordHash::verify(password, user->hash))
        return Outcome::refusal(QStringLiteral("密码不正确"));
    return {};
}

} // namespace ledgora
