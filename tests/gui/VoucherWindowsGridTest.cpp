/*
 * Drives the line grid of the voucher windows through their widgets: typed and set amounts,
 * picking subjects into lines, deleting lines, closing, the partner and number boxes, the
 * print-after-posting box and each kind's pick and delete captions. The VoucherGrid fixture sets
 * the clock, opens fresh books as the super user and installs an account picker that hands out the
 * SubjectChoice entries queued in picks, one per pick. The helpers find the window's single
 * QTableWidget and read or write its cells. TearDown restores the clock and both pickers so no
 * test sees another's answers.
 */
#include "basedata/accounts/BaseDataAccounts.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "platform/AppClock.h"
#include "platform/Config.h"
#include "support/OpenBooks.h"
#include "support/TestHome.h"
#include "support/Widgets.h"
#include "vouchers/Tfmfkd.h"
#include "vouchers/Tfmskd.h"
#include "vouchers/Tfmtxzz.h"
#include "vouchers/VoucherPickers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::click;

// Fresh books, the super user logged in, and the account picker answering from a queue.
class VoucherGrid : public ::testing::Test {
protected:
    test::TestHome home;
    // Members are built in declaration order, so home exists before db opens its file under the
    // home path.
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    Books books;
    ScriptedMessenger messenger;
    // Answers for the account picker; each sButton3 click takes one, and an empty queue yields a
    // default SubjectChoice.
    QList<SubjectChoice> picks;

    void SetUp() override {
        // The clock is held at 9:00 on 2026-1-5, so the first receipt number comes out as
        // SK20260105001.
        AppClock::fix(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        test::openBooks(books, home.path(), {QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
        // The next queued subject is copied into the AccountChoice's SubjectChoice part through
        // the static_cast; the amount and memo the window passes in come back unchanged.
        setAccountPicker([this](QWidget *, const Money &amount, const QString &memo) {
            AccountChoice choice;
            static_cast<SubjectChoice &>(choice) = picks.isEmpty() ? SubjectChoice() : picks.takeFirst();
            choice.amount = amount;
            choice.memo = memo;
            return choice;
        });
    }
    void TearDown() override {
        AppClock::reset();
        setAccountPicker({});
        voucherwindows::setPartnerPicker({});
    }

    static QTableWidget *grid(QWidget &window) { return window.findChild<QTableWidget *>(); }
    static QString cell(QWidget &window, int row, int column) {
        return grid(window)->item(row, column)->text();
    }
    static QString total(QWidget &window) {
        // Label2 holds the total line, e.g. "合计金额： 40.00".
        return window.findChild<QLabel *>(QStringLiteral("Label2"))->text();
    }
    static void setCell(QWidget &window, int row, int column, const QString &text) {
        grid(window)->item(row, column)->setText(text);
        // Events are processed after the write so the window has reacted to the change before the
        // test reads the grid.
        QCoreApplication::processEvents();
    }
    // Types into the cell's editor key by key and leaves it with Enter.
    static void type(QWidget &window, int row, int column, const QString &keys) {
        QTableWidget *view = grid(window);
        view->setCurrentCell(row, column);
        view->editItem(view->item(row, column));
        // The open editor is the cell's index widget; ASSERT_NE returns only from this helper, so
        // the calling test goes on.
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(view->model()->index(row, column)));
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, keys);
        // Return commits the typed text the way a user's edit would.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Picks `names` into lines from the top: ids 1, 2, ... and amounts 10, 20, ...
    void fill(QWidget &window, const QStringList &names) {
        // Worked example: three names give row 0 id 1 amount 10, row 1 id 2 amount 20, and row 2
        // id 3 amount 30.
        for (int i = 0; i < names.size(); ++i) {
            // One answer is queued per line, so each click picks exactly one subject.
            picks = {SubjectChoice{true, i + 1, names.at(i)}};
            grid(window)->setCurrentCell(i, 1);
            click(&window, "sButton3");
            setCell(window, i, 2, QString::number((i + 1) * 10));
        }
    }
};

TEST_F(VoucherGrid, TypedAmountsKeepOnlyDigitsAndPointAndAreCutAfterTwoDecimals) {
    Tfmskd window(books);
    window.show();
    picks = {SubjectChoice{true, 24, QStringLiteral("现金")}};
    click(&window, "sButton3");
    const struct {
        const char *keys;
        const char *shown;
    } cases[] = {{"12.345", "12.34"}, {"12.5", "12.5"}, {"1a2b-", "12"}, {"7.", "7"}, {"0.999", "0.99"}};
    for (const auto &c : cases) {
        type(window, 0, 2, QString::fromLatin1(c.keys));
        EXPECT_EQ(cell(window, 0, 2), QString::fromLatin1(c.shown)) << c.keys;
    }
    // Every case writes the same cell, so the total ends at the last value, 0.99, and none of the
    // filtering raises a message.
    EXPECT_EQ(total(window), QStringLiteral("合计金额： 0.99"));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(VoucherGrid, UnreadableAmountIsClearedWithTheKindsMessage) {
    Tfmskd receipt(books);
    // Each kind shows its own message for an unreadable amount: the receipt's mentions 单价 and the
    // payment's does not, and both cells are emptied.
    setCell(receipt, 0, 2, QStringLiteral("1.2.3"));
    Tfmfkd payment(books);
    setCell(payment, 0, 2, QStringLiteral("壹佰"));
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("单价或金额格式不正确"), QStringLiteral("金额格式不正确")}));
    EXPECT_TRUE(cell(receipt, 0, 2).isEmpty());
    EXPECT_TRUE(cell(payment, 0, 2).isEmpty());
}

TEST_F(VoucherGrid, DeletingALineMovesTheLinesBelowUpWithTheirIds) {
    Tfmskd window(books);
    fill(window, {QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("工行")});
    grid(window)->setCurrentCell(1, 2);
    messenger.queueAsk(false);
    click(&window, "sButton5");
    EXPECT_EQ(cell(window, 1, 1), QStringLiteral("银行存款"));

    messenger.queueAsk(true);
    click(&window, "sButton5");
    EXPECT_EQ(messenger.texts(), QStringList(2, QStringLiteral("确定要删除此条记录吗?")));
    EXPECT_EQ(cell(window, 1, 1), QStringLiteral("工行"));
    EXPECT_EQ(cell(window, 1, 2), QStringLiteral("30"));
    EXPECT_EQ(window.lineId(1), QStringLiteral("3"));
    EXPECT_TRUE(cell(window, 2, 1).isEmpty());
    EXPECT_TRUE(window.lineId(2).isEmpty());
    EXPECT_EQ(total(window), QStringLiteral("合计金额： 40.00"));
}

TEST_F(VoucherGrid, DeletingAboveALineWithoutAmountKeepsEveryLineWithItsId) {
    Tfmskd window(books);
    fill(window, {QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("工行")});
    setCell(window, 1, 2, QString());
    grid(window)->setCurrentCell(0, 1);
    messenger.queueAsk(true);
    click(&window, "sButton5");
    EXPECT_EQ(cell(window, 0, 1), QStringLiteral("银行存款"));
    EXPECT_EQ(window.lineId(0), QStringLiteral("2"));
    EXPECT_EQ(cell(window, 1, 1), QStringLiteral("工行"));
    EXPECT_EQ(window.lineId(1), QStringLiteral("3"));
}

TEST_F(VoucherGrid, PickFillsTheSelectedLineWhenItHasASubjectElseTheFirstEmptyOne) {
    Tfmskd window(books);
    fill(window, {QStringLiteral("现金")});
    // Row 6 has no subject, so the pick goes to the first empty line, row 1, with amount 0.00.
    grid(window)->setCurrentCell(6, 1);
    picks = {SubjectChoice{true, 25, QStringLiteral("银行存款")}};
    click(&window, "sButton3");
    EXPECT_EQ(cell(window, 1, 1), QStringLiteral("银行存款"));
    EXPECT_EQ(cell(window, 1, 2), QStringLiteral("0.00"));

    QStringList fifteen;
    for (int i = 1; i <= 15; ++i)
        fifteen << QStringLiteral("帐户%1").arg(i);
    // fill rewrites rows 0 to 14 with 帐户1 to 帐户15.
    fill(window, fifteen);
    // Row 7 holds 帐户8; selecting it, even on column 3, replaces its subject with 现金 and id 24 and
    // resets its amount, while row 8 keeps 帐户9.
    grid(window)->setCurrentCell(7, 3);
    picks = {SubjectChoice{true, 24, QStringLiteral("现金")}};
    click(&window, "sButton3");
    EXPECT_EQ(cell(window, 7, 1), QStringLiteral("现金"));
    EXPECT_EQ(window.lineId(7), QStringLiteral("24"));
    EXPECT_EQ(cell(window, 7, 2), QStringLiteral("0.00"));
    EXPECT_EQ(cell(window, 8, 1), QStringLiteral("帐户9"));
}

TEST_F(VoucherGrid, ClosingAsksOnlyWhenLineOneHasASubject) {
    {
        Tfmskd window(books);
        window.show();
        // Only the second line has a subject, so sButton2 closes without asking.
        setCell(window, 1, 1, QStringLiteral("现金"));
        click(&window, "sButton2");
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(messenger.texts().isEmpty());
    }
    Tfmskd window(books);
    window.show();
    fill(window, {QStringLiteral("现金")});
    messenger.queueAsk(false);
    // Escape asks the same question as sButton2; declining it keeps the window open.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    messenger.queueAsk(true);
    click(&window, "sButton2");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(messenger.texts(), QStringList(2, QStringLiteral("确定要关闭单据吗?")));
    // After the confirmed close, the test expects isSaved() to be true and changedBooks() false.
    EXPECT_TRUE(window.isSaved());
    EXPECT_FALSE(window.changedBooks());
}

TEST_F(VoucherGrid, PartnerGroupIsRefusedAndAPartnerIsTakenOnDoubleClick) {
    PartnerPick answer{PartnerPick::Outcome::Group, 22, QStringLiteral("成交客户")};
    // The picker returns whatever answer holds at the moment of each double-click.
    voucherwindows::setPartnerPicker([&answer](QWidget *) { return answer; });
    Tfmskd window(books);
    window.show();
    auto *partner = window.findChild<QLineEdit *>(QStringLiteral("edit_ghdw"));
    QTest::mouseDClick(partner, Qt::LeftButton);
    // A Group outcome is refused with a message and leaves the box empty.
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("不能选择一个分类做为往来单位。")});
    EXPECT_TRUE(partner->text().isEmpty());

    answer = {PartnerPick::Outcome::Partner, 99, QStringLiteral("乙公司")};
    QTest::mouseDClick(partner, Qt::LeftButton);
    EXPECT_EQ(partner->text(), QStringLiteral("乙公司"));
    // partnerId keeps the picked id as its decimal string.
    EXPECT_EQ(window.voucher().partnerId, QStringLiteral("99"));
}

TEST_F(VoucherGrid, NumberBoxTakesThirteenUpperCaseCharactersAndItsButtonAFreshNumber) {
    Tfmskd window(books);
    window.show();
    auto *number = window.findChild<QLineEdit *>(QStringLiteral("edit_no"));
    number->clear();
    // Fifteen lowercase characters are typed; the box upper-cases them and keeps the first 13.
    QTest::keyClicks(number, QStringLiteral("sk2026010500199"));
    EXPECT_EQ(number->text(), QStringLiteral("SK20260105001"));
    number->clear();
    // With nothing posted and the clock unchanged, btn_no gives the same number the window opened
    // with.
    window.findChild<QAbstractButton *>(QStringLiteral("btn_no"))->click();
    EXPECT_EQ(number->text(), QStringLiteral("SK20260105001"));
}

TEST_F(VoucherGrid, PrintAfterPostingBoxIsReadAtShowAndWrittenOnEveryClick) {
    SettingsStore settings(db);
    // The setting holds "1" before the window is shown, so the box starts ticked.
    settings.setValue(QStringLiteral("okandprint"), QStringLiteral("1"));
    Tfmskd window(books);
    window.show();
    auto *box = window.findChild<QCheckBox *>(QStringLiteral("cb_okandprint"));
    EXPECT_TRUE(box->isChecked());
    box->click();
    // Each click writes the new state at once: unticking stores 0, ticking again stores 1.
    EXPECT_EQ(settings.value(QStringLiteral("okandprint")), QStringLiteral("0"));
    box->click();
    EXPECT_EQ(settings.value(QStringLiteral("okandprint")), QStringLiteral("1"));

    Tfmtxzz transfer(books);
    transfer.show();
    // The transfer window's box writes the same okandprint key; after its one click the key holds
    // 1.
    transfer.findChild<QCheckBox *>(QStringLiteral("cb_okandprint"))->click();
    EXPECT_EQ(settings.value(QStringLiteral("okandprint")), QStringLiteral("1"));
}

TEST_F(VoucherGrid, EnterMovesTheFocusOnLikeTab) {
    Tfmskd window(books);
    window.show();
    window.activateWindow();
    // Focus tests need an active window; the wait fails the test if the window never becomes
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *note = window.findChild<QLineEdit *>(QStringLiteral("edit_sm"));
    note->setFocus();
    // Return in edit_sm moves the focus to edit_zy and does not close the window.
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.findChild<QLineEdit *>(QStringLiteral("edit_zy")));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(VoucherGrid, PickAndDeleteCarryTheKindsCaptionsInButtonAndMenu) {
    const struct {
        VoucherKind::Id kind;
        const char *button;
        const char *menu;
    } cases[] = {{VoucherKind::Id::Receipt, "选择帐户", "选择帐户<&S>"},
                 {VoucherKind::Id::Payment, "选择帐户", "选择帐户<&N>"},
                 {VoucherKind::Id::IncomeSlip, "选择科目", "选择科目<&S>"},
                 {VoucherKind::Id::CashExpense, "选择科目", "选择科目<&N>"},
                 {VoucherKind::Id::PartnerExpense, "选择科目", "选择科目<&S>"}};
    // Account kinds say 帐户 and subject kinds 科目; Payment and CashExpense use N as the menu
    // accelerator, and the other three use S.
    for (const auto &c : cases) {
        // create builds the window class the kind maps to; each case checks that the window
        // reports that kind.
        const std::unique_ptr<VoucherWindow> window = VoucherWindow::create(c.kind, books);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->kind(), c.kind); // the window class the kinds table names
        EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("sButton3"))->text(),
                  QString::fromUtf8(c.button));
        EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("pm_pick"))->text(), QString::fromUtf8(c.menu));
        EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("pm_delete"))->text(),
                  QStringLiteral("删除<&D>"));
    }
    // Transfer is created the same way, but it has neither a pick button nor a pick action.
    const std::unique_ptr<VoucherWindow> transfer = VoucherWindow::create(VoucherKind::Id::Transfer, books);
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->kind(), VoucherKind::Id::Transfer);
    EXPECT_EQ(transfer->findChild<QAction *>(QStringLiteral("pm_pick")), nullptr);
    EXPECT_EQ(transfer->findChild<QPushButton *>(QStringLiteral("sButton3")), nullptr);
}

} // namespace
