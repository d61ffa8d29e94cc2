/*
 * Exercises the reminder window Tfmcy, which lists partners whose balance reaches the receivable
 * or payable limit. Partners go straight into the books with one ledger line each, the limits go
 * into settings, and the main window opens through the MainWindowHome fixture.
 * reminders::openWindow() returns the open reminder or null. The tests poll it because the window
 * appears, closes and refreshes through the event loop.
 */
#include "reminders/Reminders.h"
#include "reminders/Tfmcy.h"
#include "support/MainWindowHome.h"
#include "support/ModalAnswer.h"
#include "support/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

using namespace ledgora;

namespace {

class RemindersWindow : public test::MainWindowHome {
protected:
    // A reminder still open would outlive the test, so it is deleted before the base fixture tears
    // down; deleting null does nothing.
    void TearDown() override {
        delete reminders::openWindow();
        MainWindowHome::TearDown();
    }

    // Adds a partner with short name number and full name number plus 商行, then one ledger line
    // whose debit j and credit d are converted with Money::parse(...)->fen(). Returns the new id
    // as text.
    QString partner(const QString &number, const QString &j, const QString &d) {
        books.exec(
            QStringLiteral("INSERT INTO customer_wldw(parentid, pro, 单位名称, 简称, 联系电话, 联系人) "
                           "VALUES('22', 'det', ?, ?, '0571-8888', '李四')"),
            {number + QStringLiteral("商行"), number});
        const QString id = QString::number(books.lastInsertId());
        books.exec(QStringLiteral(
                       "INSERT INTO customer_lsz_wlfx(idate, wldwid, j, d) VALUES('2026-03-01', ?, ?, ?)"),
                   {id, Money::parse(j)->fen(), Money::parse(d)->fen()});
        return id;
    }
    // Set before open() so the main window starts with them; later changes count only after the
    // system settings dialog closes.
    void limits(const QString &receivable, const QString &payable) {
        settings.setValue(QStringLiteral("ysksx"), receivable);
        settings.setValue(QStringLiteral("yfksx"), payable);
    }
    void trigger(const char *name) { test::child<QAction>(window.get(), name)->trigger(); }

    // Joins each row's cells with '|', so an empty cell shows as nothing between two bars, e.g.
    // 李四||-500.
    static QStringList rowsOf(Tfmcy *reminder) {
        QStringList out;
        auto *list = reminder->findChild<QTreeWidget *>(QStringLiteral("lv_cy"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace

// With limits 1000.00 and 500, C1 at exactly 1000 and C2 with a 500 credit are listed, C3 at
// 999.99 is not, and C4 above the limit is. C2's payable shows as -500.
TEST_F(RemindersWindow, OneSecondAfterShowListsThePartnersAtTheirLimitsInTheTopRightCorner) {
    limits(QStringLiteral("1000.00"), QStringLiteral("500"));
    partner(QStringLiteral("C1"), QStringLiteral("1000"), QStringLiteral("0"));
    partner(QStringLiteral("C2"), QStringLiteral("0"), QStringLiteral("500"));
    partner(QStringLiteral("C3"), QStringLiteral("999.99"), QStringLiteral("0"));
    partner(QStringLiteral("C4"), QStringLiteral("1250.5"), QStringLiteral("0"));
    open();
    // The window comes about a second after showing, so up to three seconds are allowed.
    ASSERT_TRUE(QTest::qWaitFor([] { return reminders::openWindow() != nullptr; }, 3000));
    Tfmcy *reminder = reminders::openWindow();

    EXPECT_EQ(reminder->windowTitle(), QStringLiteral("应收应付款提醒"));
    EXPECT_EQ(rowsOf(reminder), (QStringList{QStringLiteral("C1|C1商行|0571-8888|李四|1000|"),
                                             QStringLiteral("C2|C2商行|0571-8888|李四||-500"),
                                             QStringLiteral("C4|C4商行|0571-8888|李四|1250.5|")}));
    auto *list = reminder->findChild<QTreeWidget *>(QStringLiteral("lv_cy"));
    QStringList captions;
    QList<int> widths;
    for (int c = 0; c < list->columnCount(); ++c) {
        captions << list->headerItem()->text(c);
        widths << list->columnWidth(c);
    }
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("客户编号"), QStringLiteral("单位名称"), QStringLiteral("办公电话"),
                           QStringLiteral("联系人"), QStringLiteral("应收款"), QStringLiteral("应付款")}));
    EXPECT_EQ(widths, (QList<int>{70, 150, 100, 70, 88, 88}));
    EXPECT_TRUE(list->topLevelItem(0)->textAlignment(4) & Qt::AlignRight);
    EXPECT_TRUE(reminder->isVisible());
    EXPECT_FALSE(reminder->isModal());
    const QRect area = reminder->screen()->availableGeometry();
    // Placed 5 pixels in from the right edge and 5 down from the top of the screen's available
    // area.
    EXPECT_EQ(reminder->frameGeometry().topRight(), area.topRight() + QPoint(-5, 5));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(RemindersWindow, ClosingTheMainWindowClosesTheListSoTheProgramEnds) {
    limits(QStringLiteral("1000"), QStringLiteral("0"));
    partner(QStringLiteral("C1"), QStringLiteral("5000"), QStringLiteral("0"));
    open().setCloseBackup([](QWidget *) { return true; });
    ASSERT_TRUE(QTest::qWaitFor([] { return reminders::openWindow() != nullptr; }, 3000));
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return reminders::openWindow() == nullptr; }, 2000));
    // No top-level window may stay visible, or the program would keep running after the main
    // window closes.
    for (QWidget *other : QApplication::topLevelWidgets())
        EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();
}

TEST_F(RemindersWindow, MenuItemSaysNothingReachedWhileAWindowIsOpenOrBothLimitsAreZero) {
    limits(QStringLiteral("0"), QStringLiteral("0"));
    partner(QStringLiteral("C1"), QStringLiteral("5000"), QStringLiteral("0"));
    open();
    // With both limits zero the menu item only reports NothingText and opens nothing, even though
    // C1 owes 5000.
    trigger("mi_cy");
    EXPECT_EQ(messenger.texts(), QStringList{ReminderScan::NothingText});
    EXPECT_EQ(reminders::openWindow(), nullptr);

    // The limits are the window's copies: they change only when the system settings close.
    limits(QStringLiteral("100"), QStringLiteral("0"));
    messenger.clear();
    trigger("mi_cy");
    EXPECT_EQ(messenger.texts(), QStringList{ReminderScan::NothingText});
    // Closing the settings dialog at once is enough to reload the limits; processEvents lets that
    // reload run before the next trigger.
    test::whenModal(QStringLiteral("Tfmsystemsetup"), [](QWidget *dialog) { dialog->close(); });
    trigger("mi_settings");
    QCoreApplication::processEvents();
    messenger.clear();
    trigger("mi_cy");
    ASSERT_NE(reminders::openWindow(), nullptr);
    EXPECT_TRUE(messenger.texts().isEmpty());

    Tfmcy *first = reminders::openWindow();
    // A second trigger while the window is open reports NothingText and keeps the same window with
    // its one row.
    trigger("mi_cy");
    EXPECT_EQ(messenger.texts(), QStringList{ReminderScan::NothingText});
    EXPECT_EQ(reminders::openWindow(), first);
    EXPECT_EQ(rowsOf(first).size(), 1);

    // Escape closes the window, and both Escape and sButton1 clear openWindow() so the menu can
    // open it again.
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return reminders::openWindow() == nullptr; }, 2000));
    messenger.clear();
    trigger("mi_cy");
    EXPECT_NE(reminders::openWindow(), nullptr) << "closing cleared the flag";
    reminders::openWindow()->findChild<QPushButton *>(QStringLiteral("sButton1"))->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return reminders::openWindow() == nullptr; }, 2000));
}

TEST_F(RemindersWindow, PostingsListThePartnersAgainKeepingTheCurrentOne) {
    limits(QStringLiteral("1000"), QStringLiteral("0"));
    partner(QStringLiteral("C1"), QStringLiteral("1500"), QStringLiteral("0"));
    const QString second = partner(QStringLiteral("C2"), QStringLiteral("2000"), QStringLiteral("0"));
    open();
    ASSERT_TRUE(QTest::qWaitFor([] { return reminders::openWindow() != nullptr; }, 3000));
    Tfmcy *reminder = reminders::openWindow();
    auto *list = reminder->findChild<QTreeWidget *>(QStringLiteral("lv_cy"));
    list->setCurrentItem(list->topLevelItem(1));

    // C1 pays off most of it; C2 owes more.
    program.db().exec(
        QStringLiteral("INSERT INTO customer_lsz_wlfx(idate, wldwid, j, d) "
                       "SELECT '2026-03-07', id, 0, 100000 FROM customer_wldw WHERE 简称='C1'"));
    program.db().exec(
        QStringLiteral(
            "INSERT INTO customer_lsz_wlfx(idate, wldwid, j, d) VALUES('2026-03-07', ?, 50000, 0)"),
        {second});
    // The change notice arrives through the event loop. After it the list holds only C2, still
    // current though now at row 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(rowsOf(reminder), QStringList{QStringLiteral("C2|C2商行|0571-8888|李四|2500|")});
    EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("C2"));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(RemindersWindow, DoubleClickOpensThePartnersLedgerAndModalWindowsLeaveTheListUsable) {
    ReminderRow row;
    row.partnerId = 42;
    row.number = QStringLiteral("C42");
    row.receivable = Money::fromYuan(3000);
    qint64 opened = 0;
    auto *reminder = new Tfmcy({row}, [&opened](QWidget *, qint64 id) { opened = id; });
    reminder->show();
    auto *list = reminder->findChild<QTreeWidget *>(QStringLiteral("lv_cy"));
    const QRect cell = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(opened, 42);

    // Blocked windows receive WindowBlocked; the list must end up unblocked (as many of each).
    struct BlockCount : QObject {
        int balance = 0;
        // Counts WindowBlocked up and WindowUnblocked down, and returns false so the window still
        // gets every event.
        bool eventFilter(QObject *, QEvent *event) override {
            balance += event->type() == QEvent::WindowBlocked     ? 1
                       : event->type() == QEvent::WindowUnblocked ? -1
                                                                  : 0;
            return false;
        }
    } blocks;
    reminder->installEventFilter(&blocks);
    QWidget owner;
    owner.show();
    QDialog modal(&owner);
    int balanceWhileModal = -1;
    test::whenModal(QString(), [&](QWidget *shown) {
        balanceWhileModal = blocks.balance;
        static_cast<QDialog *>(shown)->accept();
    });
    // The dialog belongs to an unrelated window. The handler reads the balance while the dialog is
    // modal and then accepts it, so 0 means the reminder list was not left blocked.
    modal.exec();
    EXPECT_EQ(balanceWhileModal, 0);
    delete reminder;
}
