/*
 * Drives the staff window Tfmnbzy and its dialogs through widgets found by object name, and checks
 * what reaches the database and the messenger. Each test gets a fresh home with a config whose
 * default staff password is 417, books opened on that home, and a second Database handle, db. The
 * tests use db to seed members and departments and to read back what the windows stored. Modal
 * dialogs are answered by handlers registered with test::whenModal before the click that opens
 * them.
 */
#include "basedata/staff/StaffWindows.h"
#include "auth/PasswordHash.h"
#include "auth/Rights.h"
#include "basedata/staff/DepartmentService.h"
#include "basedata/staff/StaffService.h"
#include "basedata/staff/Tfmbm.h"
#include "basedata/staff/Tfmmember.h"
#include "basedata/staff/Tfmnbzy.h"
#include "books/Books.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "support/ModalAnswer.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;
using test::click;

class StaffWindows : public ::testing::Test {
protected:
    test::TestHome home;
    // Members are built in declaration order, so home exists before db takes a file path inside
    // it.
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    Books books;
    ScriptedMessenger messenger;
    // Holds the home in effect before the test; TearDown puts it back so later tests do not keep
    // this test's temporary directory.
    QString previousHome;

    void SetUp() override {
        previousHome = AppPaths::home();
        // The config is written before AppPaths::setHome and books.open, so Config(home.path())
        // reads the default staff password that the member dialog shows and that addMember passes.
        QFile conf(home.filePath(QStringLiteral("ledgora.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[users]\ndefault_staff_password=417\n");
        conf.close();
        AppPaths::setHome(home.path());
        books.open(home.path(), Config(home.path()));
    }
    void TearDown() override { AppPaths::setHome(previousHome); }

    // Stores a member through StaffService with the same password as the config default, and stops
    // the test if the service does not report done().
    void addMember(const QString &number, const QString &name, const QString &department = QString()) {
        StaffMember m;
        m.number = number;
        m.name = name;
        m.department = department;
        ASSERT_TRUE(StaffService(db).add(m, QStringLiteral("417")).done());
    }

    // Finds the row whose first column, the member number, equals number exactly, or gives nullptr
    // when none does.
    static QTreeWidgetItem *row(QTreeWidget *list, const QString &number) {
        const auto found = list->findItems(number, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
};

TEST_F(StaffWindows, AddsAMemberThroughTheDialog) {
    DepartmentService(db).add(QStringLiteral("财务部"));
    Tfmnbzy window(books);
    auto *list = child<QTreeWidget>(&window, QStringLiteral("lv_zy"));
    ASSERT_EQ(list->topLevelItemCount(), 0); // the super user is not listed

    QString drawn;
    // Answers the Tfmmember dialog opened by sButton1 on the window. A first sButton1 with both
    // fields empty must leave the dialog open and raise one message. Then sButton3 draws a number,
    // and the edited department text is saved along with the member.
    test::whenModal(QStringLiteral("Tfmmember"), [&](QWidget *dialog) {
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lbl_pw"))->text(),
                  QStringLiteral("(员工默认密码为: 417)"));
        EXPECT_EQ(child<QComboBox>(dialog, QStringLiteral("cbe_bm"))->itemText(0), QStringLiteral("财务部"));
        click(dialog, "sButton1");
        EXPECT_TRUE(dialog->isVisible());

        // Enter moves from field to field.
        auto *name = child<QLineEdit>(dialog, QStringLiteral("edit_xm"));
        name->setFocus();
        name->setText(QStringLiteral("张三"));
        QTest::keyClick(name, Qt::Key_Return);
        auto *number = child<QLineEdit>(dialog, QStringLiteral("edit_bh"));
        EXPECT_EQ(dialog->focusWidget(), number);
        EXPECT_EQ(number->maxLength(), 5);
        click(dialog, "sButton3");
        // drawn keeps the number sButton3 generated; it is five characters, matching the field's
        // maxLength, and must come back as the new row's first column.
        drawn = number->text();
        // A department not yet stored; after saving, DepartmentService lists it after the existing
        // one.
        child<QComboBox>(dialog, QStringLiteral("cbe_bm"))->setEditText(QStringLiteral("销售部"));
        click(dialog, "sButton1");
    });
    click(&window, "sButton1");

    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("职员姓名和职员编号不能为空")});
    ASSERT_EQ(drawn.size(), 5);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem *item = list->topLevelItem(0);
    EXPECT_EQ(item->text(0), drawn);
    EXPECT_EQ(item->text(1), QStringLiteral("张三"));
    EXPECT_EQ(item->text(2), QStringLiteral("销售部"));
    EXPECT_TRUE(item->isSelected());
    // The stored pw is checked with PasswordHash::verify against the default 417 rather than
    // compared as text.
    EXPECT_TRUE(PasswordHash::verify(
        QStringLiteral("417"),
        db.scalar(QStringLiteral("SELECT pw FROM customer_members WHERE 职员编号=?"), {drawn}).toString()));
    EXPECT_EQ(DepartmentService(db).names(),
              QStringList({QStringLiteral("财务部"), QStringLiteral("销售部")}));
    // The new member is selected and starts with no rights, so every check box in the window is
    // unticked.
    for (QCheckBox *box : window.findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
}

// Each tick on a right box is written at once for the current member. The logged-in member here is
// 10002, so only ticks on that row make ownRightsChanged true.
TEST_F(StaffWindows, TicksARightOfTheSelectedMember) {
    addMember(QStringLiteral("10001"), QStringLiteral("张三"));
    addMember(QStringLiteral("10002"), QStringLiteral("李四"));
    books.session().begin({QStringLiteral("10002"), QStringLiteral("李四")});
    Tfmnbzy window(books);
    auto *list = child<QTreeWidget>(&window, QStringLiteral("lv_zy"));
    auto *receipt = child<QCheckBox>(&window, QStringLiteral("cb_收款单qx"));
    auto *closing = child<QCheckBox>(&window, QStringLiteral("cb_月年结算qx"));
    EXPECT_EQ(closing->text(), QStringLiteral("月/年结算"));
    EXPECT_EQ(child<QCheckBox>(&window, QStringLiteral("cb_允许当前选择的员工登录Ledgoraqx"))->text(),
              QStringLiteral("允许当前选择的员工登录Ledgora"));

    // Nobody selected: the tick does not stay and nothing is stored.
    receipt->click();
    EXPECT_FALSE(receipt->isChecked());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT sum(收款单qx) FROM customer_qx")).toInt(), 0);

    // Selecting 10001 before the click stores the receipt right for that member only.
    list->setCurrentItem(row(list, QStringLiteral("10001")));
    receipt->click();
    EXPECT_TRUE(Rights::has(db, QStringLiteral("10001"), QString::fromUtf8(Rights::Receipt)));
    EXPECT_FALSE(window.ownRightsChanged());

    // Moving to another member shows his rights; ticking the logged-in user's own marks the change.
    list->setCurrentItem(row(list, QStringLiteral("10002")));
    EXPECT_FALSE(receipt->isChecked());
    closing->click();
    EXPECT_TRUE(Rights::has(db, QStringLiteral("10002"), QString::fromUtf8(Rights::Closing)));
    EXPECT_FALSE(Rights::has(db, QStringLiteral("10002"), QString::fromUtf8(Rights::Receipt)));
    EXPECT_TRUE(window.ownRightsChanged());

    // Returning to 10001 reloads the boxes from the stored rights: receipt is ticked from before,
    // and closing is unticked because it was set for 10002. The second click removes the receipt
    // right.
    list->setCurrentItem(row(list, QStringLiteral("10001")));
    EXPECT_TRUE(receipt->isChecked());
    EXPECT_FALSE(closing->isChecked());
    receipt->click();
    EXPECT_FALSE(Rights::has(db, QStringLiteral("10001"), QString::fromUtf8(Rights::Receipt)));
}

TEST_F(StaffWindows, AFailedTickIsShownAndTheBoxGoesBackToWhatIsStored) {
    addMember(QStringLiteral("10001"), QStringLiteral("张三"));
    Tfmnbzy window(books);
    auto *list = child<QTreeWidget>(&window, QStringLiteral("lv_zy"));
    auto *receipt = child<QCheckBox>(&window, QStringLiteral("cb_收款单qx"));
    list->setCurrentItem(row(list, QStringLiteral("10001")));
    // Cleared after selecting, so only messages from the failing tick are compared.
    messenger.clear();

    // failAfter arms the books' database, the one the window writes through, to fail. The click
    // must report the failure text through the messenger and leave the box unticked, matching what
    // db holds.
    books.db().failAfter(1);
    receipt->click();
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("injected failure")});
    EXPECT_FALSE(receipt->isChecked());
    EXPECT_FALSE(Rights::has(db, QStringLiteral("10001"), QString::fromUtf8(Rights::Receipt)));
}

TEST_F(StaffWindows, RenamedDepartmentShowsInTheStaffList) {
    DepartmentService(db).add(QStringLiteral("销售部"));
    addMember(QStringLiteral("10001"), QStringLiteral("张三"), QStringLiteral("销售部"));
    Tfmnbzy window(books);
    auto *list = child<QTreeWidget>(&window, QStringLiteral("lv_zy"));

    // Two modal levels: sButton4 on the staff window opens Tfmbmlist, and its sButton2 opens Tfmbm
    // for the selected row. Each handler is registered before the click that opens its window, and
    // the list is left with its sButton4.
    test::whenModal(QStringLiteral("Tfmbmlist"), [&](QWidget *departments) {
        auto *names = child<QListWidget>(departments, QStringLiteral("lb_bm"));
        ASSERT_EQ(names->count(), 1);
        names->setCurrentRow(0);
        test::whenModal(QStringLiteral("Tfmbm"), [&](QWidget *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("部门信息"));
            auto *edit = child<QLineEdit>(dialog, QStringLiteral("edit_bm"));
            EXPECT_EQ(edit->text(), QStringLiteral("销售部"));
            edit->setText(QStringLiteral("市场部"));
            click(dialog, "sButton1");
        });
        click(departments, "sButton2");
        EXPECT_EQ(names->item(0)->text(), QStringLiteral("市场部"));
        click(departments, "sButton4");
    });
    click(&window, "sButton4");

    // Once the list is closed, the staff row shows the new name, with no message raised along the
    // way.
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("市场部"));
    EXPECT_EQ(DepartmentService(db).names(), QStringList{QStringLiteral("市场部")});
    EXPECT_TRUE(messenger.texts().isEmpty()) << messenger.texts().join(u'|').toStdString();
}

// The setters change caption, label and text for one use. Return in the edit moves focus to
// sButton1, and Escape rejects the dialog and puts the default title and label back.
TEST_F(StaffWindows, NameDialogPutsItsDefaultsBackWhenClosed) {
    Tfmbm dialog;
    dialog.setCaption(QStringLiteral("修改名称"));
    dialog.setLabel(QStringLiteral("名称"));
    dialog.setText(QStringLiteral("批发客户"));
    dialog.show();
    QTest::keyClick(child<QLineEdit>(&dialog, QStringLiteral("edit_bm")), Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(&dialog, QStringLiteral("sButton1")));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("部门信息"));
    EXPECT_EQ(child<QLabel>(&dialog, QStringLiteral("lbl_bm"))->text(), QStringLiteral("部门名称："));
}

// openStaff checks the logged-in member's Staff right before showing anything. The handler counts
// how often the window is shown, ticks the drafts right for the only listed member and closes with
// Escape.
TEST_F(StaffWindows, OpenStaffNeedsTheRightAndReportsOwnChanges) {
    addMember(QStringLiteral("10001"), QStringLiteral("张三"));
    books.session().begin({QStringLiteral("10001"), QStringLiteral("张三")});
    int shown = 0;
    test::whenModal(QStringLiteral("Tfmnbzy"), [&](QWidget *modal) {
        ++shown;
        auto *list = child<QTreeWidget>(modal, QStringLiteral("lv_zy"));
        list->setCurrentItem(list->topLevelItem(0));
        child<QCheckBox>(modal, QStringLiteral("cb_草稿qx"))->click();
        QTest::keyClick(modal, Qt::Key_Escape);
    });

    EXPECT_FALSE(openStaff(books, nullptr));
    ASSERT_EQ(shown, 0) << "fatal: a window shown without the right leaves the next call unanswered";
    StaffService(books.db()).setRight(QStringLiteral("10001"), QString::fromUtf8(Rights::Staff), true);
    // With the right granted the window opens once. The call returns true, here after the
    // logged-in member changed one of their own rights.
    EXPECT_TRUE(openStaff(books, nullptr));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Rights::has(books.db(), QStringLiteral("10001"), QString::fromUtf8(Rights::Drafts)));
}

} // namespace
