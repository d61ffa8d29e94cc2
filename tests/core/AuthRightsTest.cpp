/*
 * Checks the rights lookup against a test database. The system admin holds every listed right
 * column without a customer_qx row, and another user holds exactly the columns set to 1 in that
 * user's row. A name that is not a listed column is refused for everyone. Session runs the same
 * lookup for whichever user begin() last set, and also formats the logout question and the user
 * caption.
 */
#include "auth/PasswordHash.h"
#include "auth/Rights.h"
#include "auth/Session.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class AuthRights : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};

    // One staff member is stored with a legacy password digest and a rights row that grants only
    // the receipt and drafts columns.
    void SetUp() override {
        db.exec(QStringLiteral("INSERT INTO customer_members (职员编号, 职员姓名, pw, pro) VALUES "
                               "('10001', '张三', ?, 'member')"),
                {PasswordHash::legacyDigest(QStringLiteral("888"))});
        db.exec(QStringLiteral("INSERT INTO customer_qx (xh, 收款单qx, 草稿qx) VALUES ('10001', 1, 1)"));
    }
};

} // namespace

TEST_F(AuthRights, AdminHoldsEveryRightWithoutARow) {
    for (const QString &right : Rights::columns())
        EXPECT_TRUE(Rights::has(db, QStringLiteral("admin"), right)) << right.toStdString();
}

// Every listed column is checked, so a right granted by mistake fails just as a missing one does.
TEST_F(AuthRights, OthersHoldExactlyTheColumnsSetToOne) {
    const QStringList granted = {QString::fromUtf8(Rights::Receipt), QString::fromUtf8(Rights::Drafts)};
    for (const QString &right : Rights::columns())
        EXPECT_EQ(Rights::has(db, QStringLiteral("10001"), right), granted.contains(right))
            << right.toStdString();
    // No row at all, and a number differing only in case, hold nothing.
    EXPECT_FALSE(Rights::has(db, QStringLiteral("10002"), QString::fromUtf8(Rights::Receipt)));
    EXPECT_FALSE(Rights::has(db, QStringLiteral("Admin"), QString::fromUtf8(Rights::Receipt)));
}

// These names are not in Rights::columns(): a bare table key, an injection-shaped string and an
// empty name. Each one is refused, even for admin, so admin's blanket grant covers only the listed
// columns.
TEST_F(AuthRights, UnknownRightIsNeverHeldEvenByAdmin) {
    for (const QString &user : {QStringLiteral("admin"), QStringLiteral("10001")}) {
        for (const QString &right :
             {QStringLiteral("收款单"), QStringLiteral("xh"), QStringLiteral("1=1 OR 收款单qx"), QString()})
            EXPECT_FALSE(Rights::has(db, user, right)) << user.toStdString() << " / " << right.toStdString();
    }
}

TEST_F(AuthRights, SessionChecksTheCurrentUserAndWordsTheLogout) {
    Session session;
    session.begin({QStringLiteral("10001"), QStringLiteral("张三"), false});
    EXPECT_TRUE(session.can(db, QString::fromUtf8(Rights::Receipt)));
    EXPECT_FALSE(session.can(db, QString::fromUtf8(Rights::Payment)));
    EXPECT_EQ(session.logoutQuestion(), QStringLiteral("确定要注销：10001-张三  吗？"));
    EXPECT_EQ(session.userCaption(), QStringLiteral("张三(10001)"));

    // begin replaces the current user outright; the isSys flag passed in is what marks the admin.
    session.begin({QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    EXPECT_TRUE(session.current().isSys);
    EXPECT_TRUE(session.can(db, QString::fromUtf8(Rights::Payment)));
}
