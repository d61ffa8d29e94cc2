/*
 * Drives UserService over a test database. It covers the login outcomes and their messages, and
 * which outcomes count toward FailureCounter's limit. It also covers the upgrade of legacy
 * password digests to Argon2id on a successful login, password confirmation, unlocking, and the
 * ordered checks of a password change. addStaff stores a member with an Argon2id hash from
 * PasswordHash::make and an optional customer_qx row. storedPw reads the pw column back so tests
 * can tell whether a hash was rewritten. The seeded admin account logs in without any rights row.
 */
#include "auth/FailureCounter.h"
#include "auth/PasswordHash.h"
#include "auth/Rights.h"
#include "auth/UserService.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// The same message serves an unknown number and a wrong password, so the reply does not show which
// one was wrong.
const QString WrongLogin =
    QStringLiteral("职员编号或密码不正确 (请检查是否区分字母大小写或数字小键盘是否已开启)");
const QString WrongPassword = QStringLiteral("密码不正确 (请检查是否区分字母大小写或数字小键盘是否已开启)");

class AuthUsers : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
    UserService users{db};

    // A staff member as the staff window would store one; `qxRow` false leaves him without rights row.
    void addStaff(const QString &number, const QString &password, const QStringList &rights,
                  bool qxRow = true) {
        // The stored name is the prefix 职员 followed by the number, which the login test checks.
        db.exec(QStringLiteral(
                    "INSERT INTO customer_members (职员编号, 职员姓名, pw, pro) VALUES (?, ?, ?, 'member')"),
                {number, QStringLiteral("职员") + number, PasswordHash::make(password)});
        if (qxRow)
            db.exec(QStringLiteral("INSERT INTO customer_qx (xh) VALUES (?)"), {number});
        // Each right is set by its own UPDATE. The column name is spliced in through
        // quoteIdentifier because SQL identifiers cannot be bound as parameters.
        for (const QString &right : rights)
            db.exec(QStringLiteral("UPDATE customer_qx SET %1=1 WHERE xh=?")
                        .arg(Database::quoteIdentifier(right)),
                    {number});
    }

    QString storedPw(const QString &number) {
        return db.scalar(QStringLiteral("SELECT pw FROM customer_members WHERE 职员编号=?"), {number})
            .toString();
    }
};

const QString LoginRight = QString::fromUtf8(Rights::Login);

} // namespace

TEST_F(AuthUsers, LoginOutcomesMessagesAndWhichCountAsFailures) {
    addStaff(QStringLiteral("10001"), QStringLiteral("888"), {LoginRight});
    addStaff(QStringLiteral("10002"), QStringLiteral("888"), {QString::fromUtf8(Rights::Receipt)});
    // 10002 has a rights row without the login right; 10003 has no rights row at all. Both are
    // refused with the same outcome.
    addStaff(QStringLiteral("10003"), QStringLiteral("888"), {}, false);
    using O = UserService::LoginOutcome;
    struct Case {
        QString number, password;
        O outcome;
        QString message;
        bool counts;
    };
    // Empty fields, unknown numbers, wrong letter case in the number or the password, and wrong
    // passwords all count as failures. A correct password without the login right does not count.
    const Case cases[] = {
        {QString(), QStringLiteral("velqo"), O::EmptyNumber, QStringLiteral("职员编号不能为空"), true},
        {QStringLiteral("admin"), QString(), O::EmptyPassword, QStringLiteral("密码不能为空"), true},
        {QStringLiteral("nobody"), QStringLiteral("velqo"), O::WrongCredentials, WrongLogin, true},
        {QStringLiteral("admin"), QStringLiteral("Velqo"), O::WrongCredentials, WrongLogin, true},
        {QStringLiteral("ADMIN"), QStringLiteral("velqo"), O::WrongCredentials, WrongLogin, true},
        {QStringLiteral("10001"), QStringLiteral("velqo"), O::WrongCredentials, WrongLogin, true},
        {QStringLiteral("10002"), QStringLiteral("888"), O::NoLoginRight,
         QStringLiteral("你的帐号没有权限登录本软件"), false},
        {QStringLiteral("10003"), QStringLiteral("888"), O::NoLoginRight,
         QStringLiteral("你的帐号没有权限登录本软件"), false},
        {QStringLiteral("10001"), QStringLiteral("888"), O::Passed, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.number + u'/' + c.password));
        const auto result = users.login(c.number, c.password);
        EXPECT_EQ(result.reason, c.outcome);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.countsAsFailure, c.counts);
    }
    // A passing login also returns the user's number, stored name and isSys flag.
    const auto staff = users.login(QStringLiteral("10001"), QStringLiteral("888"));
    EXPECT_EQ(staff.user.number, QStringLiteral("10001"));
    EXPECT_EQ(staff.user.name, QStringLiteral("职员10001"));
    EXPECT_FALSE(staff.user.isSys);
}

TEST_F(AuthUsers, AdminLogsInWithoutAnyRightsRow) {
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_qx")).toInt(), 0);
    const auto result = users.login(QStringLiteral("admin"), QStringLiteral("velqo"));
    ASSERT_TRUE(result.passed()) << result.message.toStdString();
    EXPECT_EQ(result.user.name, QStringLiteral("超级管理员"));
    EXPECT_TRUE(result.user.isSys);
}

TEST_F(AuthUsers, ThirdCountedFailureEndsTheAttemptAndMissingRightsDoNotCount) {
    addStaff(QStringLiteral("10002"), QStringLiteral("888"), {});
    FailureCounter failures;
    // Trace of the counter: the admin bad password is count 1, the no-right logins are not
    // counted, the empty number is count 2, and the empty admin password is count 3. That third
    // counted failure makes fail() return true at index 5.
    const std::pair<QString, QString> attempts[] = {
        {QStringLiteral("admin"), QStringLiteral("x")},
        {QStringLiteral("10002"), QStringLiteral("888")},
        {QString(), QStringLiteral("x")},
        {QStringLiteral("10002"), QStringLiteral("888")},
        {QStringLiteral("10002"), QStringLiteral("888")},
        {QStringLiteral("admin"), QString()},
    };
    int endedAt = -1;
    for (int i = 0; i < int(std::size(attempts)) && endedAt < 0; ++i) {
        const auto result = users.login(attempts[i].first, attempts[i].second);
        if (result.countsAsFailure && failures.fail())
            endedAt = i;
    }
    EXPECT_EQ(endedAt, 5);
    EXPECT_EQ(failures.count(), 3);
    EXPECT_FALSE(failures.fail()) << "only the failure that reaches the limit ends the attempt";
}

TEST_F(AuthUsers, LegacyDigestWithTrailingBlanksLogsInAndIsReplacedByArgon2id) {
    // The stored digest has three trailing blanks; login must ignore them when comparing against
    // the 32-character digest.
    db.exec(QStringLiteral("UPDATE customer_members SET pw=? WHERE 职员编号='admin'"),
            {PasswordHash::legacyDigest(QStringLiteral("velqo")) + QStringLiteral("   ")});
    ASSERT_FALSE(users.login(QStringLiteral("admin"), QStringLiteral("wrong")).passed());
    EXPECT_EQ(storedPw(QStringLiteral("admin")).trimmed().size(), 32)
        << "a failed login must not touch the digest";

    ASSERT_TRUE(users.login(QStringLiteral("admin"), QStringLiteral("velqo")).passed());
    const QString upgraded = storedPw(QStringLiteral("admin"));
    EXPECT_TRUE(upgraded.startsWith(QStringLiteral("$argon2id$")));
    // The new hash is current, so the next successful login leaves it byte for byte as it was.
    EXPECT_FALSE(PasswordHash::needsRehash(upgraded));
    EXPECT_TRUE(users.login(QStringLiteral("admin"), QStringLiteral("velqo")).passed());
    EXPECT_EQ(storedPw(QStringLiteral("admin")), upgraded) << "a current hash is left alone";
}

// The rights check comes before the upgrade, so a correct password refused for lacking the login
// right leaves the legacy digest in place.
TEST_F(AuthUsers, LegacyDigestOfAUserWithoutLoginRightIsNotUpgraded) {
    addStaff(QStringLiteral("10002"), QStringLiteral("888"), {});
    const QString digest = PasswordHash::legacyDigest(QStringLiteral("888"));
    db.exec(QStringLiteral("UPDATE customer_members SET pw=? WHERE 职员编号='10002'"), {digest});
    EXPECT_EQ(users.login(QStringLiteral("10002"), QStringLiteral("888")).reason,
              UserService::LoginOutcome::NoLoginRight);
    EXPECT_EQ(storedPw(QStringLiteral("10002")), digest);
}

// Numbers come back in insertion order, not sorted: the seeded admin first, then zeta, then alpha.
TEST_F(AuthUsers, UserNumbersComeInTableOrder) {
    addStaff(QStringLiteral("zeta"), QStringLiteral("1"), {});
    addStaff(QStringLiteral("alpha"), QStringLiteral("1"), {});
    EXPECT_EQ(users.userNumbers(),
              (QStringList{QStringLiteral("admin"), QStringLiteral("zeta"), QStringLiteral("alpha")}));
}

// A password is checked only against the named user's own hash. Another user's password, or a user
// who does not exist, gets the wrong-password message, and an empty password has its own message.
TEST_F(AuthUsers, ConfirmationTakesOnlyTheGivenUsersOwnPassword) {
    addStaff(QStringLiteral("10001"), QStringLiteral("888"), {LoginRight});
    struct Case {
        QString user, password;
        bool ok;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("admin"), QString(), false, QStringLiteral("密码不能为空")},
        {QStringLiteral("admin"), QStringLiteral("888"), false, WrongPassword},
        {QStringLiteral("gone"), QStringLiteral("velqo"), false, WrongPassword},
        {QStringLiteral("admin"), QStringLiteral("velqo"), true, QString()},
        {QStringLiteral("10001"), QStringLiteral("888"), true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.user + u'/' + c.password));
        const auto result = users.confirmPassword(c.user, c.password);
        EXPECT_EQ(result.ok(), c.ok);
        EXPECT_EQ(result.message, c.message);
    }
}

// Every refusal, including an empty password and an unknown user, gets the same short message;
// only each user's own password unlocks.
TEST_F(AuthUsers, UnlockTakesOnlyTheLockedUsersOwnPassword) {
    addStaff(QStringLiteral("10001"), QStringLiteral("888"), {LoginRight});
    const QString refused = QStringLiteral("密码不正确");
    EXPECT_EQ(users.unlock(QStringLiteral("admin"), QStringLiteral("888")).message, refused);
    EXPECT_EQ(users.unlock(QStringLiteral("10001"), QStringLiteral("velqo")).message, refused);
    EXPECT_EQ(users.unlock(QStringLiteral("10001"), QString()).message, refused);
    EXPECT_EQ(users.unlock(QStringLiteral("gone"), QStringLiteral("velqo")).message, refused);
    EXPECT_TRUE(users.unlock(QStringLiteral("admin"), QStringLiteral("velqo")).ok());
    EXPECT_TRUE(users.unlock(QStringLiteral("10001"), QStringLiteral("888")).ok());
}

// Each case passes every earlier check and fails exactly one. The order is: empty old password
// (caught even for a missing user), user lookup, old password, empty new password, confirmation
// mismatch, and length over 12. Only the missing user ends the program.
TEST_F(AuthUsers, ChangePasswordChecksInOrderAndChangesNothingOnARefusal) {
    using O = UserService::ChangeOutcome;
    struct Case {
        QString user, oldPw, newPw, confirm;
        O outcome;
        QString message;
    };
    const QString admin = QStringLiteral("admin");
    const QString good = QStringLiteral("velqo");
    const Case cases[] = {
        {QStringLiteral("gone"), QString(), QStringLiteral("a"), QStringLiteral("a"), O::EmptyOld,
         QStringLiteral("旧密码不能为空")},
        {QStringLiteral("gone"), good, QStringLiteral("a"), QStringLiteral("a"), O::UserMissing,
         QStringLiteral("找不到当前用户资料，用户丢失")},
        {admin, QStringLiteral("velq"), QString(), QString(), O::WrongOld, QStringLiteral("旧密码不正确")},
        {admin, good, QString(), QString(), O::EmptyNew, QStringLiteral("新密码不能为空")},
        {admin, good, QStringLiteral("abc"), QStringLiteral("abd"), O::Mismatch,
         QStringLiteral("新密码校对不正确，请检查")},
        {admin, good, QStringLiteral("1234567890123"), QStringLiteral("1234567890123"), O::TooLong,
         QStringLiteral("密码最长为12位")},
    };
    const QString before = storedPw(admin);
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.message));
        const auto result = users.changePassword(c.user, c.oldPw, c.newPw, c.confirm);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.endsProgram(), c.outcome == O::UserMissing);
    }
    // None of the refusals touched the stored hash.
    EXPECT_EQ(storedPw(admin), before);
}

TEST_F(AuthUsers, ChangedPasswordIsStoredAsArgon2idAndReplacesTheOldOne) {
    db.exec(QStringLiteral("UPDATE customer_members SET pw=? WHERE 职员编号='admin'"),
            {PasswordHash::legacyDigest(QStringLiteral("velqo"))});
    // Two CJK characters, three letters, a space and six digits make exactly 12 UTF-16 units, the
    // limit, so the change is accepted.
    const QString twelve = QStringLiteral("密码abc 123456");
    ASSERT_EQ(twelve.size(), 12);
    const auto result =
        users.changePassword(QStringLiteral("admin"), QStringLiteral("velqo"), twelve, twelve);
    EXPECT_TRUE(result.changed());
    EXPECT_EQ(result.message, QStringLiteral("密码修改完成"));
    EXPECT_TRUE(storedPw(QStringLiteral("admin")).startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(users.login(QStringLiteral("admin"), QStringLiteral("velqo")).passed());
    EXPECT_TRUE(users.login(QStringLiteral("admin"), twelve).passed());
}
