/*
 * Drives the Tfmgxfy and Tfmjbqtsr category windows through their buttons, tree views and modal
 * name dialog, and checks each result both on screen and in the customer_kjkm table. The
 * CategoryWindows fixture opens fresh Books in a TestHome as the admin super user. It also holds
 * its own Database handle on the same data file so stored rows can be read back, and a
 * ScriptedMessenger that records shown texts and answers questions from a queue. A modal dialog is
 * answered by registering a test::whenModal handler before the click that opens it, because that
 * click does not return until the dialog closes. Tree items are found by their first-column text.
 */
#include "basedata/accounts/BaseDataAccounts.h"
#include "basedata/accounts/Tfmgxfy.h"
#include "basedata/accounts/Tfmjbqtsr.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;
using test::click;

// Fills the name and memo fields and presses the dialog's sButton1. Whether the dialog then closes
// is decided by the dialog's own checks, as the bracket case shows.
void fillNameDialog(QWidget *dialog, const QString &name, const QString &memo) {
    child<QLineEdit>(dialog, "edit_mc")->setText(name);
    child<QPlainTextEdit>(dialog, "memo_bz")->setPlainText(memo);
    click(dialog, "sButton1");
}

class CategoryWindows : public ::testing::Test {
protected:
    // Declared before db, because db takes its file path from home and members are initialised in
    // declaration order.
    test::TestHome home;
    // Opened on the same data file the Books use, with Config's key, so rows can be queried apart
    // from the window under test.
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    Books books;
    ScriptedMessenger messenger;

    void SetUp() override {
        // The windows read categories and user rights through these Books, so they must be open
        // before any window is built.
        test::openBooks(books, home.path(), {QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    }

    static QTreeWidget *tree(QWidget *window, const char *name = "tv_jbxx_fylx") {
        return child<QTreeWidget>(window, name);
    }
    // Walks every item at every depth in tree order and returns the first one whose column 0
    // matches, or nullptr if none does. When a text appears twice, only its first occurrence is
    // ever found.
    static QTreeWidgetItem *item(QTreeWidget *view, const QString &text) {
        for (QTreeWidgetItemIterator it(view); *it; ++it)
            if ((*it)->text(0) == text)
                return *it;
        return nullptr;
    }
    static void select(QTreeWidget *view, const QString &text) {
        QTreeWidgetItem *found = item(view, text);
        // ASSERT_NE returns only from this helper, not from the calling test, which then goes on
        // with the previous current item.
        ASSERT_NE(found, nullptr) << text.toStdString();
        view->setCurrentItem(found);
    }
    static void doubleClick(QTreeWidget *view, const QString &text) {
        // A single click at the same point comes first, so the item under the cursor is selected
        // before the double click is delivered.
        const QPoint centre = view->visualItemRect(item(view, text)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    }
    // A missing row gives an empty string, which is what the delete check relies on.
    QString storedName(qint64 id) {
        return db.scalar(QStringLiteral("SELECT 科目全名 FROM customer_kjkm WHERE id=?"), {id}).toString();
    }
};

} // namespace

// Adds a child under a selected category, renames it, then deletes it after first declining the
// confirmation. Tree, memo pane and database are checked at each step.
TEST_F(CategoryWindows, AddRenameAndDeleteThroughTheDialogs) {
    Tfmgxfy window(books);
    window.show();
    QTreeWidget *view = tree(&window);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("费用支出"));
    EXPECT_TRUE(view->topLevelItem(0)->isExpanded());

    select(view, QStringLiteral("人员费用"));
    test::whenModal(QStringLiteral("Tfm2input"), [](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新增"));
        EXPECT_TRUE(dialog->findChild<QLineEdit *>(QStringLiteral("edit_mc"))->text().isEmpty());
        fillNameDialog(dialog, QStringLiteral("加班费"), QStringLiteral("周末"));
    });
    click(&window, "sButton1");
    QTreeWidgetItem *added = item(view, QStringLiteral("加班费"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent()->text(0), QStringLiteral("人员费用"));
    // The new row's id is looked up by name and parent id, so the rename and delete steps can
    // follow that same row.
    const qint64 id =
        db.scalar(QStringLiteral("SELECT id FROM customer_kjkm WHERE 科目全名='加班费' AND parentid='49'"))
            .toLongLong();
    ASSERT_GT(id, 0);

    // Selecting the item fills the window's memo_info pane from the stored memo.
    view->setCurrentItem(added);
    EXPECT_EQ(window.findChild<QPlainTextEdit *>(QStringLiteral("memo_info"))->toPlainText(),
              QStringLiteral("周末"));
    // sButton2 opens the same Tfm2input dialog, prefilled with the current name and memo and with
    // the same title as for adding.
    test::whenModal(QStringLiteral("Tfm2input"), [](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新增"));
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("edit_mc"))->text(),
                  QStringLiteral("加班费"));
        EXPECT_EQ(dialog->findChild<QPlainTextEdit *>(QStringLiteral("memo_bz"))->toPlainText(),
                  QStringLiteral("周末"));
        fillNameDialog(dialog, QStringLiteral("夜班费"), QStringLiteral("夜里"));
    });
    click(&window, "sButton2");
    // The rename updates the existing tree item in place, so the pointer kept from the add step is
    // still valid.
    EXPECT_EQ(added->text(0), QStringLiteral("夜班费"));
    EXPECT_EQ(storedName(id), QStringLiteral("夜班费"));
    EXPECT_EQ(window.findChild<QPlainTextEdit *>(QStringLiteral("memo_info"))->toPlainText(),
              QStringLiteral("夜里"));

    // The first delete is declined, so the stored name survives; the second is accepted. Both show
    // the same question, which is why texts() holds it twice.
    messenger.queueAsk(false);
    click(&window, "sButton3");
    EXPECT_EQ(storedName(id), QStringLiteral("夜班费"));
    messenger.queueAsk(true);
    click(&window, "sButton3");
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("夜班费属下的所有子分类都将会被删除,确定要 夜班费 吗?"),
                           QStringLiteral("夜班费属下的所有子分类都将会被删除,确定要 夜班费 吗?")}));
    EXPECT_EQ(item(view, QStringLiteral("夜班费")), nullptr);
    EXPECT_TRUE(storedName(id).isEmpty());
}

// The refused name keeps the dialog open with its text intact. Cancelling with the dialog's
// sButton2 then leaves the row count unchanged.
TEST_F(CategoryWindows, NameDialogRefusesBracketsAndStaysOpen) {
    Tfmgxfy window(books);
    window.show();
    select(tree(&window), QStringLiteral("房租"));
    test::whenModal(QStringLiteral("Tfm2input"), [this](QWidget *dialog) {
        fillNameDialog(dialog, QStringLiteral("【仓库】"), QStringLiteral("备注"));
        // These checks run inside the handler while the modal dialog is still up, right after its
        // own OK press was refused.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("edit_mc"))->text(),
                  QStringLiteral("【仓库】"));
        EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("请不要使用特殊的字符")});
        dialog->findChild<QPushButton *>(QStringLiteral("sButton2"))->click();
    });
    const int before = db.scalar(QStringLiteral("SELECT count(*) FROM customer_kjkm")).toInt();
    click(&window, "sButton1");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_kjkm")).toInt(), before);
}

// Adding with no selection, then editing and deleting the root category, each only shows a
// message. The root keeps its stored name and its tree item.
TEST_F(CategoryWindows, RefusalsAreShownAndChangeNothing) {
    Tfmgxfy window(books);
    window.show();
    QTreeWidget *view = tree(&window);
    click(&window, "sButton1"); // nothing selected
    select(view, QStringLiteral("费用支出"));
    click(&window, "sButton2");
    click(&window, "sButton3");
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("请选择一个类别"), QStringLiteral("此项是系统默认项目，不能修改"),
                           QStringLiteral("此项是系统默认项目,不能删除")}));
    EXPECT_EQ(storedName(47), QStringLiteral("费用支出"));
    EXPECT_NE(item(view, QStringLiteral("费用支出")), nullptr);
}

// Rights come from customer_qx for the session's user. With 科目设置qx at 0 the three edit buttons are
// hidden and every action is disabled, while sButton4 stays visible. After the right is set to 1,
// showing the same window again shows the buttons, so the right is read on each show and not only
// at construction.
TEST_F(CategoryWindows, EditingNeedsTheCategoryRight) {
    db.exec(QStringLiteral("INSERT INTO customer_qx (xh, 科目设置qx) VALUES ('10001', 0)"));
    books.session().begin({QStringLiteral("10001"), QString()});
    Tfmjbqtsr window(books);
    window.show();
    for (const char *name : {"sButton1", "sButton2", "sButton3"})
        EXPECT_FALSE(child<QPushButton>(&window, name)->isVisible()) << name;
    for (QAction *action : window.findChildren<QAction *>())
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(child<QPushButton>(&window, "sButton4")->isVisible());
    window.reject();

    db.exec(QStringLiteral("UPDATE customer_qx SET 科目设置qx=1 WHERE xh='10001'"));
    window.show();
    for (const char *name : {"sButton1", "sButton2", "sButton3"})
        EXPECT_TRUE(child<QPushButton>(&window, name)->isVisible()) << name;
}

// The income window carries its own object name, title and tree name. Its single root has six
// children, and it contains none of the expense window's categories.
TEST_F(CategoryWindows, IncomeWindowShowsItsOwnRootAndWords) {
    Tfmjbqtsr window(books);
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("Tfmjbqtsr"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("其他收入"));
    QTreeWidget *view = tree(&window, "tv_jbxx_qtsr");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("其它收入"));
    EXPECT_EQ(view->topLevelItem(0)->childCount(), 6);
    EXPECT_NE(item(view, QStringLiteral("租金收入")), nullptr);
    EXPECT_EQ(item(view, QStringLiteral("房租")), nullptr);
    // Scans every label, because the list caption has no object name to look it up by.
    bool listLabel = false;
    for (QLabel *label : window.findChildren<QLabel *>())
        listLabel = listLabel || label->text() == QStringLiteral("其他收入列表：");
    EXPECT_TRUE(listLabel);
}

// In picker mode, a double click or sButton4 on a category that has children only shows a refusal
// and leaves the window open. A double click on a leaf accepts the dialog and returns that leaf's
// id and name through choice().
TEST_F(CategoryWindows, PickerModeReturnsOnlyCategoriesWithoutChildren) {
    Tfmgxfy window(books);
    window.setPickerMode(true);
    // setPickerMode sets lbl_dj's text before the window is shown.
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lbl_dj"))->text(), QStringLiteral("yes"));
    window.show();
    QTreeWidget *view = tree(&window);
    doubleClick(view, QStringLiteral("人员费用"));
    EXPECT_TRUE(window.isVisible());
    select(view, QStringLiteral("人员费用"));
    click(&window, "sButton4");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(messenger.texts(), (QStringList{QStringLiteral("不能选择一个包含有子类的类别"),
                                              QStringLiteral("不能选择一个包含有子类的类别")}));

    view->expandAll(); // the double click on the parent folded it
    doubleClick(view, QStringLiteral("工资"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const SubjectChoice chosen = window.choice();
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.id, 50);
    EXPECT_EQ(chosen.name, QStringLiteral("工资"));
}

// Without picker mode, a double click on a leaf does nothing, and sButton4 accepts and closes even
// on a category with children, showing no message.
TEST_F(CategoryWindows, EditorModeIgnoresDoubleClickAndOkJustCloses) {
    Tfmgxfy window(books);
    window.show();
    doubleClick(tree(&window), QStringLiteral("工资"));
    EXPECT_TRUE(window.isVisible());
    select(tree(&window), QStringLiteral("人员费用"));
    click(&window, "sButton4");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(messenger.texts().isEmpty());
}

// pickCategory with Kind::Income opens Tfmjbqtsr modally; the handler selects the root's third
// child (index 2) and presses sButton4.
TEST_F(CategoryWindows, PickCategoryOpensTheWindowInPickerMode) {
    test::whenModal(QStringLiteral("Tfmjbqtsr"), [](QWidget *window) {
        auto *view = window->findChild<QTreeWidget *>(QStringLiteral("tv_jbxx_qtsr"));
        view->setCurrentItem(view->topLevelItem(0)->child(2));
        window->findChild<QPushButton *>(QStringLiteral("sButton4"))->click();
    });
    const SubjectChoice chosen = pickCategory(books, nullptr, CategoryService::Kind::Income);
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.id, 42);
    EXPECT_EQ(chosen.name, QStringLiteral("租金收入"));
}
