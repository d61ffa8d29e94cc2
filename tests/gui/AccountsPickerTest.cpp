/*
 * Drives the Tfmzh account picker with real mouse and key events over a fresh test database. It
 * checks the tree of accounts shown, what choice() reports after each way of closing, and that the
 * amount and memo handed in come back unchanged. The last test reaches the picker through
 * pickAccount on opened books, answering the modal dialog from a callback.
 */
#include "basedata/accounts/BaseDataAccounts.h"
#include "basedata/accounts/Tfmzh.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class AccountsPicker : public ::testing::Test {
protected:
    test::TestHome home;
    // The picker reads this same data file, opened with the configured database key.
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    ScriptedMessenger messenger;

    static QTreeWidget *tree(Tfmzh &picker) { return test::child<QTreeWidget>(&picker, "tv_zh"); }

    // Positions come from visualItemRect, so the item must be visible; a single click precedes the
    // double-click at the same spot.
    static void doubleClick(QTreeWidget *view, QTreeWidgetItem *item) {
        const QPoint centre = view->visualItemRect(item).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    }
};

} // namespace

TEST_F(AccountsPicker, DoubleClickOnARootReturnsItWithOkAndTheCallersAmountAndMemo) {
    Tfmzh picker(db);
    picker.setAmount(Money::fromFen(1250));
    picker.setMemo(QStringLiteral("货款"));
    picker.show();
    QTreeWidget *view = tree(picker);
    ASSERT_NE(view, nullptr);
    // A fresh database has exactly two roots, cash then bank, with nothing selected on show.
    ASSERT_EQ(view->topLevelItemCount(), 2);
    EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("现金"));
    EXPECT_EQ(view->topLevelItem(1)->text(0), QStringLiteral("银行存款"));
    EXPECT_TRUE(view->selectedItems().isEmpty());

    doubleClick(view, view->topLevelItem(1));
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    const SubjectChoice chosen = picker.choice();
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.id, 25);
    EXPECT_EQ(chosen.name, QStringLiteral("银行存款"));
    // The 1250 fen handed in reads back as 12.50.
    EXPECT_EQ(picker.amountText(), QStringLiteral("12.50"));
    EXPECT_EQ(picker.memo(), QStringLiteral("货款"));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(AccountsPicker, EscapeCancelsAndOkWithoutSelectionChoosesNothing) {
    Tfmzh picker(db);
    picker.show();
    QTreeWidget *view = tree(picker);
    view->setCurrentItem(view->topLevelItem(0));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_FALSE(picker.choice().accepted);

    picker.show();
    EXPECT_TRUE(view->selectedItems().isEmpty()); // rebuilt: the earlier selection is gone
    picker.findChild<QPushButton *>(QStringLiteral("sButton1"))->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    // OK with nothing selected still accepts the dialog but reports no choice.
    EXPECT_FALSE(picker.choice().accepted);
}

TEST_F(AccountsPicker, EveryShowReadsTheAccountsAgain) {
    Tfmzh picker(db);
    picker.show();
    picker.reject();
    db.exec(QStringLiteral(
        "INSERT INTO customer_kjkm(科目全名, parentid, pro, sys) VALUES('工商银行', '25', 'class', '0')"));
    const qint64 icbc = db.lastInsertId();
    picker.show();
    QTreeWidgetItem *bank = tree(picker)->topLevelItem(1);
    ASSERT_EQ(bank->childCount(), 1);
    // Children start collapsed, and a collapsed child has no visible rectangle to click, hence the
    // expand first.
    EXPECT_FALSE(bank->isExpanded());
    bank->setExpanded(true);
    doubleClick(tree(picker), bank->child(0));
    EXPECT_EQ(picker.choice().id, icbc);
    EXPECT_EQ(picker.choice().name, QStringLiteral("工商银行"));
}

TEST_F(AccountsPicker, PickAccountOpensThePickerOnTheOpenBooks) {
    Books books;
    test::openBooks(books, home.path(), {QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    test::whenModal(QStringLiteral("Tfmzh"), [](QWidget *modal) {
        auto *view = modal->findChild<QTreeWidget *>(QStringLiteral("tv_zh"));
        view->setCurrentItem(view->topLevelItem(0));
        modal->findChild<QPushButton *>(QStringLiteral("sButton1"))->click();
    });
    // whenModal selects the cash root, id 24, and presses OK when the dialog opens. The amount and
    // memo given here come back as passed.
    const AccountChoice chosen = pickAccount(books, nullptr, Money::fromYuan(3), QStringLiteral("零钱"));
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.id, 24);
    EXPECT_EQ(chosen.name, QStringLiteral("现金"));
    EXPECT_EQ(chosen.amount, Money::fromYuan(3));
    EXPECT_EQ(chosen.memo, QStringLiteral("零钱"));
}
