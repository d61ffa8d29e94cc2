/*
 * Drives the login, password-check, lock and change-password windows with real keys and clicks
 * against books opened in a test home. SetUp adds two staff members with the same password, one
 * allowed to log in and one not. It also swaps the program-exit handler for a counter, which
 * TearDown puts back, so paths that end the program are counted instead. ScriptedMessenger
 * collects every message shown, and the tests compare it with the expected list. logInAs starts a
 * session directly, without any window.
 */
#include "auth/PasswordHash.h"
#include "auth/ProgramExit.h"
#include "auth/Tfmchangepw.h"
#include "auth/Tfmlock.h"
#include "auth/Tfmlogin.h"
#include "auth/Tfmpwver.h"
#include "auth/UserService.h"
#include "books/Books.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;
using test::mouseClick;

const QString WrongLogin =
    QStringLiteral("职员编号或密码不正确 (请检查是否区分字母大小写或数字小键盘是否已开启)");
const QString WrongPassword = QStringLiteral("密码不正确 (请检查是否区分字母大小写或数字小键盘是否已开启)");

class AuthWindows : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    Books books;
    ScriptedMessenger messenger;
    int exits = 0;
    // Holds the exit handler that was in place before SetUp, so that TearDown can restore it.
    std::function<void()> realExit;

    void SetUp() override {
        books.open(home.path(), Config(home.path()));
        realExit = ProgramExit::setHandler([this] { ++exits; });
        addStaff(QStringLiteral("10001"), QStringLiteral("888"), true);
        addStaff(QStringLiteral("10002"), QStringLiteral("888"), false);
    }
    void TearDown() override { ProgramExit::setHandler(realExit); }

    // The password is stored hashed, and the customer_qx row carries the login right as 1 or 0.
    void addStaff(const QString &number, const QString &password, bool mayLogIn) {
        db.exec(QStringLiteral(
                    "INSERT INTO customer_members (职员编号, 职员姓名, pw, pro) VALUES (?, ?, ?, 'member')"),
                {number, QStringLiteral("职员") + number, PasswordHash::make(password)});
        db.exec(QStringLiteral("INSERT INTO customer_qx (xh, 允许当前选择的员工登录Ledgoraqx) VALUES (?, ?)"),
                {number, mayLogIn ? 1 : 0});
    }

    void logInAs(const QString &number, const QString &name) { books.session().begin({number, name}); }

    // Keystrokes go to the focus widget, which needs the window to be active; the assertion waits
    // for that.
    static void showActive(QWidget *window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Focus is looked up again for the final key, after the text has been typed; with no focus
    // widget, the window takes the events.
    static void type(QWidget *window, const QString &text, Qt::Key key = Qt::Key_Return) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClicks(target, text);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key);
    }
};

} // namespace

TEST_F(AuthWindows, LoginListsEveryUserAndEnterMovesToThePasswordThenLogsIn) {
    Tfmlogin login(books);
    EXPECT_EQ(login.windowTitle(), QStringLiteral("用户验证"));
    auto *user = child<QComboBox>(&login, "edit_user");
    // There are three users: the admin account the new books hold, plus the two staff members from
    // SetUp.
    EXPECT_EQ(user->count(), 3);
    EXPECT_EQ(user->itemText(0), QStringLiteral("admin"));
    EXPECT_EQ(user->itemText(2), QStringLiteral("10002"));
    showActive(&login);

    // Return in the user box moves focus to the password box without logging in or showing a
    // message.
    type(&login, QStringLiteral("10001"));
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(&login, "edit_pw"));
    EXPECT_TRUE(login.isVisible());
    EXPECT_TRUE(messenger.texts().isEmpty());

    type(&login, QStringLiteral("888"));
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(messenger.texts().isEmpty());
    EXPECT_EQ(books.session().userNumber(), QStringLiteral("10001"));
    EXPECT_EQ(books.session().userName(), QStringLiteral("职员10001"));
    EXPECT_FALSE(books.session().current().isSys);
}

TEST_F(AuthWindows, LoginClosesNotPassedOnTheThirdFailure) {
    Tfmlogin login(books);
    showActive(&login);
    auto *user = child<QComboBox>(&login, "edit_user");
    auto *password = child<QLineEdit>(&login, "edit_pw");

    // Empty fields count as failures. The empty user is the first, the wrong password the second,
    // and the empty password the third; the third closes the window.
    mouseClick(&login, "sButton1");
    user->setEditText(QStringLiteral("admin"));
    password->setText(QStringLiteral("wrong"));
    mouseClick(&login, "sButton1");
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(user->currentText(), QString());
    EXPECT_EQ(password->text(), QString());
    EXPECT_EQ(login.failures(), 2);

    user->setEditText(QStringLiteral("admin"));
    mouseClick(&login, "sButton1");
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("职员编号不能为空"), WrongLogin, QStringLiteral("密码不能为空")}));
    EXPECT_EQ(books.session().userNumber(), QString());
}

TEST_F(AuthWindows, LoginWithoutTheLoginRightStaysOpenAndCountsNothing) {
    Tfmlogin login(books);
    showActive(&login);
    // A correct password without the login right shows the message each time but adds no failure,
    // so three tries leave the window open.
    for (int i = 0; i < 3; ++i) {
        child<QComboBox>(&login, "edit_user")->setEditText(QStringLiteral("10002"));
        child<QLineEdit>(&login, "edit_pw")->setText(QStringLiteral("888"));
        mouseClick(&login, "sButton1");
    }
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(login.failures(), 0);
    EXPECT_EQ(messenger.texts(), QStringList(3, QStringLiteral("你的帐号没有权限登录本软件")));
    EXPECT_EQ(books.session().userNumber(), QString());

    // The system account can still log in from the same window afterwards.
    child<QComboBox>(&login, "edit_user")->setEditText(QStringLiteral("admin"));
    child<QLineEdit>(&login, "edit_pw")->setText(QStringLiteral("velqo"));
    mouseClick(&login, "sButton1");
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(books.session().current().isSys);
}

TEST_F(AuthWindows, LoginEscapeAndCancelAreNotPassed) {
    // There are three ways out: Escape on the first focus, Escape after typing a password, and the
    // cancel button. Each way gets a fresh window.
    const std::function<void(Tfmlogin &)> ways[] = {
        [](Tfmlogin &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [](Tfmlogin &login) {
            child<QLineEdit>(&login, "edit_pw")->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("velqo"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        },
        [](Tfmlogin &login) { mouseClick(&login, "sButton2"); },
    };
    for (const auto &way : ways) {
        Tfmlogin login(books);
        child<QComboBox>(&login, "edit_user")->setEditText(QStringLiteral("admin"));
        showActive(&login);
        way(login);
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(login.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(messenger.texts().isEmpty());
    EXPECT_EQ(books.session().userNumber(), QString());
}

TEST_F(AuthWindows, ConfirmationFailuresAreCountedOverTheWholeRun) {
    // The count lives for the whole test program; this is the only test that fails in this window.
    ASSERT_EQ(Tfmpwver::failureCount(), 0);
    logInAs(QStringLiteral("10001"), QStringLiteral("职员10001"));
    {
        Tfmpwver check(books);
        EXPECT_EQ(child<QLabel>(&check, "lbl_user")->text(), QStringLiteral("当前用户：10001-职员10001"));
        showActive(&check);
        mouseClick(&check, "sButton1");
        // The system password is not this user's, so it fails like any wrong one. The empty click
        // was failure 1 and this is failure 2, which clears the box but keeps the window open.
        type(&check, QStringLiteral("velqo"));
        EXPECT_TRUE(check.isVisible());
        EXPECT_EQ(child<QLineEdit>(&check, "edit_pw")->text(), QString());
        mouseClick(&check, "sButton2");
        EXPECT_EQ(check.result(), QDialog::Rejected);
    }
    {
        Tfmpwver check(books);
        showActive(&check);
        // The third failure of the run closes even a window that has seen only this one failure.
        type(&check, QStringLiteral("wrong"));
        EXPECT_FALSE(check.isVisible()) << "the third failure of the run closes the window";
        EXPECT_EQ(check.result(), QDialog::Rejected);
    }
    {
        Tfmpwver check(books);
        showActive(&check);
        type(&check, QStringLiteral("wrong"));
        EXPECT_TRUE(check.isVisible()) << "later failures only show the message";
        type(&check, QStringLiteral("888"));
        EXPECT_EQ(check.result(), QDialog::Accepted);
    }
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("密码不能为空"), WrongPassword, WrongPassword, WrongPassword}));
    // Four failures over three windows; neither the cancelled window nor the accepted one resets
    // the count.
    EXPECT_EQ(Tfmpwver::failureCount(), 4);
}

TEST_F(AuthWindows, LockRefusesAnotherUsersPasswordAndCannotBeClosed) {
    logInAs(QStringLiteral("admin"), QStringLiteral("超级管理员"));
    Tfmlock lock(books);
    EXPECT_EQ(child<QLabel>(&lock, "lbl_locked")->text(), QStringLiteral("软件已经锁定 (admin)"));
    // The lock window has no close button, and below, Escape and close() both leave it showing.
    EXPECT_FALSE(lock.windowFlags() & Qt::WindowCloseButtonHint);
    showActive(&lock);

    // 888 belongs to the staff members, not to the locked admin, so it is refused and the box is
    // cleared.
    type(&lock, QStringLiteral("888"));
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("密码不正确")});
    EXPECT_EQ(child<QLineEdit>(&lock, "edit_pw")->text(), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(lock.isVisible());
    EXPECT_FALSE(lock.close());
    EXPECT_TRUE(lock.isVisible());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("velqo"));
    // The admin's own password then unlocks the window without ending the program.
    mouseClick(&lock, "sButton1");
    EXPECT_FALSE(lock.isVisible());
    EXPECT_TRUE(lock.unlocked());
    EXPECT_EQ(exits, 0);
}

TEST_F(AuthWindows, LockQuitEndsTheProgram) {
    logInAs(QStringLiteral("10001"), QStringLiteral("职员10001"));
    Tfmlock lock(books);
    showActive(&lock);
    // The quit button calls the exit handler once, hides the window and leaves it locked.
    mouseClick(&lock, "sButton2");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(lock.isVisible());
    EXPECT_FALSE(lock.unlocked());
}

TEST_F(AuthWindows, ChangePasswordEnterWalksTheBoxesAndTheLastEnterConfirms) {
    logInAs(QStringLiteral("10001"), QStringLiteral("职员10001"));
    Tfmchangepw change(books);
    auto *oldBox = child<QLineEdit>(&change, "edit_oldpw");
    auto *newBox = child<QLineEdit>(&change, "edit_newpw");
    auto *confirmBox = child<QLineEdit>(&change, "edit_newpw2");
    // Each box holds at most 12 characters, so the 13-character entry below is cut to
    // 123456789012.
    for (QLineEdit *box : {oldBox, newBox, confirmBox})
        EXPECT_EQ(box->maxLength(), 12);
    showActive(&change);

    // Return walks from old to new to confirm, and the Return in the confirm box submits.
    type(&change, QStringLiteral("999"));
    EXPECT_EQ(QApplication::focusWidget(), newBox);
    // New and confirm match, so the only complaint is the wrong old password. After it all three
    // boxes clear and focus returns to the old one.
    type(&change, QStringLiteral("a"));
    type(&change, QStringLiteral("a"));
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("旧密码不正确")});
    EXPECT_EQ(oldBox->text() + newBox->text() + confirmBox->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), oldBox);

    type(&change, QStringLiteral("888"));
    type(&change, QStringLiteral("1234567890123"));
    EXPECT_EQ(newBox->text(), QStringLiteral("123456789012"));
    type(&change, QStringLiteral("123456789012"));
    EXPECT_EQ(messenger.texts().last(), QStringLiteral("密码修改完成"));
    EXPECT_EQ(change.result(), QDialog::Accepted);
    // The stored password really changed: UserService accepts the new one.
    EXPECT_TRUE(
        UserService(db).confirmPassword(QStringLiteral("10001"), QStringLiteral("123456789012")).ok());
}

TEST_F(AuthWindows, EscapeClosesChangePasswordAndALostUserEndsTheProgram) {
    logInAs(QStringLiteral("10001"), QStringLiteral("职员10001"));
    {
        Tfmchangepw change(books);
        showActive(&change);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(change.isVisible());
    }
    // Deleting the member row after login leaves the session pointing at a user the database no
    // longer has.
    db.exec(QStringLiteral("DELETE FROM customer_members WHERE 职员编号='10001'"));
    Tfmchangepw change(books);
    showActive(&change);
    // Walking all three boxes, with matching new entries, ends in the lost-user message. That
    // submission calls the exit handler once and closes the window.
    type(&change, QStringLiteral("888"));
    type(&change, QStringLiteral("1"));
    type(&change, QStringLiteral("1"));
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("找不到当前用户资料，用户丢失")});
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(change.isVisible());
}
