/*
 * Tests the voucher windows from entry through posting, draft saving, view mode, red reversal,
 * ledger stepping and printing after posting, checking both the widgets and the rows written to
 * the database. The VoucherWindows fixture sets the clock on Today, opens fresh books as the super
 * user, inserts one partner and installs partner, account and category pickers; account and
 * category picks draw from the same picks queue. Posting choices and yes/no answers are queued on
 * the messenger before each click of sButton6. postReceipt posts a voucher directly through
 * PostingService for the view, reversal and loading tests. TearDown restores the clock, the
 * pickers and the ledger browser.
 */
#include "basedata/accounts/BaseDataAccounts.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "platform/AppClock.h"
#include "platform/Config.h"
#include "printing/PrinterAccess.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/TestHome.h"
#include "support/Widgets.h"
#include "vouchers/LedgerBrowser.h"
#include "vouchers/PostingService.h"
#include "vouchers/Tfmqtsr.h"
#include "vouchers/Tfmskd.h"
#include "vouchers/Tfmtxzz.h"
#include "vouchers/VoucherPickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;
using test::click;

const QDate Today(2026, 1, 5);
// The handler and clerk text of the logged-in super user: code and name joined by a hyphen.
const QString Admin = QStringLiteral("admin-超级管理员");

// Fresh books with one partner, the clock on Today, the super user logged in and the pickers answered
// from queues.
class VoucherWindows : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    Books books;
    ScriptedMessenger messenger;
    qint64 partnerId = 0;
    QList<SubjectChoice> picks;

    void SetUp() override {
        AppClock::fix(QDateTime(Today, QTime(9, 0)));
        test::openBooks(books, home.path(), {QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
        // One partner row is inserted before any window opens; the id read from lastInsertId is
        // what the partner picker returns.
        db.exec(QStringLiteral(
                    "INSERT INTO customer_wldw(parentid, pro, 单位名称, 简称) VALUES('22', 'det', ?, ?)"),
                {QStringLiteral("甲公司"), QStringLiteral("C00000001")});
        partnerId = db.lastInsertId();
        voucherwindows::setPartnerPicker([this](QWidget *) {
            return PartnerPick{PartnerPick::Outcome::Partner, partnerId, QStringLiteral("甲公司")};
        });
        setAccountPicker([this](QWidget *, const Money &amount, const QString &memo) {
            AccountChoice choice;
            static_cast<SubjectChoice &>(choice) = picks.isEmpty() ? SubjectChoice() : picks.takeFirst();
            choice.amount = amount;
            choice.memo = memo;
            return choice;
        });
        // Category picks draw from the same picks queue as account picks, so pickInto works for
        // receipts and income slips alike.
        setCategoryPicker([this](QWidget *, CategoryService::Kind) {
            return picks.isEmpty() ? SubjectChoice() : picks.takeFirst();
        });
    }
    void TearDown() override {
        AppClock::reset();
        setAccountPicker({});
        setCategoryPicker({});
        voucherwindows::setPartnerPicker({});
        voucherwindows::setLedgerBrowser({});
    }

    static SubjectChoice subject(qint64 id, const char *name) { return {true, id, QString::fromUtf8(name)}; }

    static void pickPartner(QWidget &window) { child<QAbstractButton>(&window, "btn_ghdw")->click(); }
    // Picks a subject into an empty line of the grid (a pick on a filled line would replace it).
    void pickInto(QWidget &window, int row, const SubjectChoice &choice) {
        picks = {choice};
        window.findChild<QTableWidget *>()->setCurrentCell(row, 1);
        click(&window, "sButton3");
    }
    // Writes a cell as an edit would and lets the window look at it.
    static void setCell(QWidget &window, int row, int column, const QString &text) {
        window.findChild<QTableWidget *>()->item(row, column)->setText(text);
        QCoreApplication::processEvents();
    }
    static QString cell(QWidget &window, int row, int column) {
        return window.findChild<QTableWidget *>()->item(row, column)->text();
    }

    QVariant value(const QString &sql, const QVariantList &params = {}) { return db.scalar(sql, params); }

    // A cash receipt of 100 from the partner, posted in the books.
    qint64 postReceipt() {
        Voucher v;
        v.kind = VoucherKind::Id::Receipt;
        v.date = Today;
        v.number = QStringLiteral("SK20260105001");
        v.partnerId = QString::number(partnerId);
        v.partnerName = QStringLiteral("甲公司");
        v.handler = Admin;
        v.lines = {
            VoucherLine{QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("100"), {}, {}, 1}};
        // The callback answers yes to every question, so the first-posting question that the
        // window raises in the receipt test does not stop this post.
        const PostingResult result =
            PostingService(db, books.session().current(), [](const QStringList &) { return true; }).post(v);
        EXPECT_TRUE(result.posted()) << result.message.toStdString();
        // The register id is what load() takes to show the posted voucher.
        return result.registerId;
    }
};

TEST_F(VoucherWindows, ReceiptEnteredInTheWindowIsPostedAfterItsRefusalsAreMet) {
    Tfmskd window(books);
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("Tfmskd"));
    // A new receipt opens on Today with the day's first number, and the logged-in user as both
    // handler and clerk.
    EXPECT_EQ(child<QDateEdit>(&window, "edit_date")->date(), Today);
    EXPECT_EQ(child<QLineEdit>(&window, "edit_no")->text(), QStringLiteral("SK20260105001"));
    EXPECT_EQ(child<QComboBox>(&window, "cbe_jsr")->currentText(), Admin);
    EXPECT_EQ(child<QLabel>(&window, "lbl_lry")->text(), Admin);

    pickInto(window, 0, subject(24, "现金"));
    pickInto(window, 1, subject(25, "银行存款"));
    setCell(window, 0, 2, QStringLiteral("60"));
    setCell(window, 1, 2, QStringLiteral("40.5"));
    // 60 + 40.5 gives the total 100.50.
    EXPECT_EQ(child<QLabel>(&window, "Label2")->text(), QStringLiteral("合计金额： 100.50"));

    messenger.queuePostingChoice(Messenger::Post);
    click(&window, "sButton6");
    // Posting without a partner is refused with a message; the window stays open and no register
    // row is written.
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("付款单位不能为空")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM customer_lc")).toInt(), 0);

    pickPartner(window);
    EXPECT_EQ(child<QLineEdit>(&window, "edit_ghdw")->text(), QStringLiteral("甲公司"));
    messenger.clear();
    messenger.queuePostingChoice(Messenger::Post);
    messenger.queueAsk(true); // the books go into use
    click(&window, "sButton6");
    // The only message is the first-posting question, its lines joined by newlines.
    EXPECT_EQ(messenger.texts(), QStringList{PostingService::FirstPostingQuestion.join(QLatin1Char('\n'))});
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.changedBooks());
    EXPECT_EQ(window.outcome(), voucherwindows::Outcome::Posted);

    EXPECT_EQ(
        value(QStringLiteral("SELECT d_wldwid FROM customer_lc WHERE 单据编号='SK20260105001'")).toString(),
        QString::number(partnerId));
    // Amounts are stored in hundredths: 60 becomes 6000 in the cash table and 40.5 becomes 4050 in
    // the bank table.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(金额) FROM customer_lsz_xj")).toString(),
              QStringLiteral("6000"));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(金额) FROM customer_lsz_bank")).toString(),
              QStringLiteral("4050"));
    // yecash takes only the cash line, so it reads 60.00.
    EXPECT_EQ(SettingsStore(db).value(QStringLiteral("yecash")), QStringLiteral("60.00"));
}

TEST_F(VoucherWindows, CancelledChoiceOrDeclinedQuestionKeepsTheVoucherOpenAndUnwritten) {
    Tfmskd window(books);
    window.show();
    pickPartner(window);
    pickInto(window, 0, subject(24, "现金"));
    setCell(window, 0, 2, QStringLiteral("5"));
    // A cancelled posting choice writes nothing, and Post followed by declining the first-posting
    // question writes nothing either; the lines stay in the grid.
    messenger.queuePostingChoice(Messenger::CancelPosting);
    click(&window, "sButton6");
    messenger.queuePostingChoice(Messenger::Post);
    messenger.queueAsk(false);
    click(&window, "sButton6");
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isSaved());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM customer_lc")).toInt(), 0);
    EXPECT_EQ(cell(window, 0, 1), QStringLiteral("现金"));
}

TEST_F(VoucherWindows, TransferIsEnteredThroughTheInCellAccountList) {
    SettingsStore settings(db);
    // With createion at 1, the posting below raises no question, and the cash balance starts at
    // 1000.00.
    settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("yecash"), QStringLiteral("1000.00"));
    Tfmtxzz window(books);
    window.show();
    auto *grid = child<QTableWidget>(&window, "sg_txzz");
    auto *accounts = child<QComboBox>(&window, "cbe_jhd_zh");
    // Columns 1 and 2 take the accounts, column 3 the amount and column 4 the remark.
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(accounts->itemText(accounts->count() - 1), QStringLiteral("无"));
    // Picks through the combo shown in the current cell; an empty name picks the last item, 无.
    // activated is emitted by hand because setCurrentIndex does not emit it.
    auto choose = [&](int row, int column, const QString &name) {
        grid->setCurrentCell(row, column);
        ASSERT_TRUE(accounts->isVisible());
        const int index = name.isEmpty() ? accounts->count() - 1 : accounts->findData(name);
        accounts->setCurrentIndex(index);
        emit accounts->activated(index);
    };
    choose(0, 1, QStringLiteral("现金"));
    choose(0, 2, QStringLiteral("银行存款"));
    setCell(window, 0, 3, QStringLiteral("600"));
    choose(1, 1, QStringLiteral("银行存款"));
    choose(1, 2, QStringLiteral("现金"));
    setCell(window, 1, 3, QStringLiteral("7"));
    setCell(window, 1, 4, QStringLiteral("备用"));
    choose(1, 2, QString()); // "无" clears the whole line
    for (int column = 1; column <= 4; ++column)
        EXPECT_TRUE(cell(window, 1, column).isEmpty()) << column;
    grid->setCurrentCell(0, 3);
    // The combo shows only on the account columns, so it hides when the amount column is current.
    EXPECT_FALSE(accounts->isVisible());
    EXPECT_EQ(child<QLabel>(&window, "Label2")->text(), QStringLiteral("合计金额： 600.00"));

    messenger.queuePostingChoice(Messenger::Post);
    click(&window, "sButton6");
    EXPECT_TRUE(messenger.texts().isEmpty()) << messenger.texts().join(u'|').toStdString();
    EXPECT_TRUE(window.isSaved());
    // Cash moves to the bank: −600 in the cash table and +600 in the bank table, both in
    // hundredths; yecash becomes 1000 − 600 = 400.00 and bankmoney 600.00.
    EXPECT_EQ(value(QStringLiteral("SELECT 金额 FROM customer_lsz_xj")).toLongLong(), -60000);
    EXPECT_EQ(value(QStringLiteral("SELECT 金额 FROM customer_lsz_bank")).toLongLong(), 60000);
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("400.00"));
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("600.00"));
}

TEST_F(VoucherWindows, TransferWithAHalfFilledLineIsRefusedByItsLineNumber) {
    Tfmtxzz window(books);
    window.show();
    // Only the subject of the third line is filled.
    setCell(window, 2, 1, QStringLiteral("现金"));
    messenger.queuePostingChoice(Messenger::Post);
    click(&window, "sButton6");
    EXPECT_EQ(messenger.texts(), QStringList{PostingService::halfLineText(3)});
    EXPECT_TRUE(window.isVisible());
}

TEST_F(VoucherWindows, DraftComesBackWithTodaysDateAFreshNumberAndItsOwnSettlement) {
    qint64 draftId = 0;
    {
        Tfmqtsr window(books);
        window.show();
        pickPartner(window);
        pickInto(window, 0, subject(40, "销售收入"));
        pickInto(window, 1, subject(41, "服务收入"));
        // On this window a picked subject line starts with amount "0", not "0.00".
        EXPECT_EQ(cell(window, 0, 2), QStringLiteral("0"));
        setCell(window, 0, 2, QStringLiteral("300"));
        setCell(window, 1, 2, QStringLiteral("200"));
        setCell(window, 1, 3, QStringLiteral("季度"));
        auto *received = child<QLineEdit>(&window, "edit_fkje");
        // edit_fkje follows the total, 300 + 200 = 500.00, until it is overwritten with 300.00.
        EXPECT_EQ(received->text(), QStringLiteral("500.00")); // follows the total
        received->setText(QStringLiteral("300.00"));
        auto *account = child<QComboBox>(&window, "cbe_jhd_zh");
        account->setCurrentIndex(account->findData(QStringLiteral("现金")));
        child<QLineEdit>(&window, "edit_sm")->setText(QStringLiteral("先收一部分"));
        child<QLineEdit>(&window, "edit_zy")->setText(QStringLiteral("一月服务"));
        messenger.queuePostingChoice(Messenger::SaveDraft);
        click(&window, "sButton6");
        EXPECT_TRUE(messenger.texts().isEmpty()) << messenger.texts().join(u'|').toStdString();
        EXPECT_TRUE(window.changedBooks());
        EXPECT_EQ(window.outcome(), voucherwindows::Outcome::DraftSaved);
        // The newest customer_cg row is the draft just saved.
        draftId = value(QStringLiteral("SELECT max(编号) FROM customer_cg")).toLongLong();
    }
    // The clock moves on one day before the draft is reopened.
    AppClock::fix(QDateTime(Today.addDays(1), QTime(9, 0)));

    Tfmqtsr window(books);
    ASSERT_TRUE(window.load(VoucherWindow::Mode::Draft, draftId));
    window.show();
    EXPECT_EQ(child<QDateEdit>(&window, "edit_date")->date(), Today.addDays(1));
    // A reopened draft takes today's date and a fresh number, QT20260106001, while the partner,
    // notes, account, received amount and lines come back as saved.
    EXPECT_EQ(child<QLineEdit>(&window, "edit_no")->text(), QStringLiteral("QT20260106001"));
    EXPECT_EQ(child<QLineEdit>(&window, "edit_ghdw")->text(), QStringLiteral("甲公司"));
    EXPECT_EQ(child<QLineEdit>(&window, "edit_zy")->text(), QStringLiteral("一月服务"));
    EXPECT_EQ(child<QLineEdit>(&window, "edit_sm")->text(), QStringLiteral("先收一部分"));
    EXPECT_EQ(child<QComboBox>(&window, "cbe_jhd_zh")->currentData().toString(), QStringLiteral("现金"));
    EXPECT_EQ(child<QLineEdit>(&window, "edit_fkje")->text(), QStringLiteral("300.00"));
    EXPECT_EQ(cell(window, 1, 1), QStringLiteral("服务收入"));
    EXPECT_EQ(cell(window, 1, 3), QStringLiteral("季度"));
    EXPECT_EQ(window.lineId(0), QStringLiteral("40"));
    EXPECT_EQ(window.lineId(1), QStringLiteral("41"));
    EXPECT_EQ(child<QLabel>(&window, "Label2")->text(), QStringLiteral("合计金额： 500.00"));

    messenger.queuePostingChoice(Messenger::SaveDraft);
    click(&window, "sButton6");
    // Saving the reopened draft still leaves a single draft row, now carrying the new number.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM customer_cg")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT 单据编号 FROM customer_cg")).toString(),
              QStringLiteral("QT20260106001"));
}

TEST_F(VoucherWindows, PostedVoucherIsShownReadOnlyWithItsStoredDateNumberAndClerk) {
    const qint64 id = postReceipt();
    // A later date and another logged-in user, so the view must show stored values and not current
    // ones.
    AppClock::fix(QDateTime(Today.addDays(3), QTime(9, 0)));
    books.session().begin({QStringLiteral("00001"), QStringLiteral("张三")});

    Tfmskd window(books);
    ASSERT_TRUE(window.load(VoucherWindow::Mode::View, id));
    window.show();
    // View mode shows the stored date, number, clerk and handler.
    EXPECT_EQ(child<QDateEdit>(&window, "edit_date")->date(), Today);
    EXPECT_EQ(child<QLineEdit>(&window, "edit_no")->text(), QStringLiteral("SK20260105001"));
    EXPECT_EQ(child<QLabel>(&window, "lbl_lry")->text(), Admin);
    EXPECT_EQ(child<QComboBox>(&window, "cbe_jsr")->currentText(), Admin);
    // The memo was composed at posting from the partner name and the amount.
    EXPECT_EQ(child<QLineEdit>(&window, "edit_zy")->text(), QStringLiteral("收到【甲公司】款100元"));
    // Every control that could change the voucher is disabled, the note is read-only, and the grid
    // accepts neither edits nor a context menu.
    for (const char *name :
         {"edit_date", "edit_no", "btn_ghdw", "cbe_jsr", "sButton3", "sButton5", "sButton6"})
        EXPECT_FALSE(child<QWidget>(&window, name)->isEnabled()) << name;
    EXPECT_TRUE(child<QLineEdit>(&window, "edit_sm")->isReadOnly());
    auto *grid = child<QTableWidget>(&window, "sg_skd");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::NoContextMenu);
    // The reversal button shows for this posted voucher, and the browse hint stays hidden while no
    // ledger browser is installed.
    EXPECT_TRUE(child<QWidget>(&window, "abtn_hr")->isVisible());
    EXPECT_FALSE(child<QWidget>(&window, "lbl_browinfo")->isVisible());

    window.reject(); // nothing to ask in view mode
    EXPECT_TRUE(messenger.texts().isEmpty());
    EXPECT_FALSE(window.isSaved());
}

TEST_F(VoucherWindows, RedReversalGoesThroughTheWarningAndHidesTheButtonAfterwards) {
    const qint64 id = postReceipt();
    // Answers the next Tfmhrwarning dialog by clicking the named button, after checking its title.
    auto answerWarning = [](const char *button) {
        test::whenModal(QStringLiteral("Tfmhrwarning"), [button](QWidget *warning) {
            EXPECT_EQ(warning->windowTitle(), QStringLiteral("警告"));
            warning->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
    };
    {
        Tfmskd window(books);
        ASSERT_TRUE(window.load(VoucherWindow::Mode::View, id));
        window.show();
        answerWarning("sButton2"); // "关闭"
        click(&window, "abtn_hr");
        EXPECT_TRUE(window.isVisible());
        // Closing the warning reverses nothing, so the register still holds a single row.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM customer_lc")).toInt(), 1);

        answerWarning("sButton1"); // "是的,继续红字反冲操作"
        click(&window, "abtn_hr");
        EXPECT_TRUE(messenger.texts().isEmpty()) << messenger.texts().join(u'|').toStdString();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.isSaved());
        EXPECT_EQ(window.outcome(), voucherwindows::Outcome::Reversed);
        // The reversal takes the 100 in cash back out, so yecash returns to 0.00.
        EXPECT_EQ(SettingsStore(db).value(QStringLiteral("yecash")), QStringLiteral("0.00"));
    }
    // The compensating voucher is the newest register row and must differ from the original.
    const qint64 compensating = value(QStringLiteral("SELECT max(编号) FROM customer_lc")).toLongLong();
    ASSERT_NE(compensating, id);
    // Neither the original nor its compensating voucher may be reversed again, so both hide the
    // button.
    for (const qint64 shown : {id, compensating}) {
        Tfmskd window(books);
        ASSERT_TRUE(window.load(VoucherWindow::Mode::View, shown));
        window.show();
        EXPECT_FALSE(child<QWidget>(&window, "abtn_hr")->isVisible()) << shown;
    }
}

TEST_F(VoucherWindows, PageDownInViewModeClosesAndStepsTheLedgerOn) {
    const qint64 id = postReceipt();
    int steps = 0;
    // The ledger browser is four callables; the last two move steps down and up by one.
    voucherwindows::setLedgerBrowser(
        {[] { return true; }, [] { return true; }, [&steps] { steps -= 1; }, [&steps] { steps += 1; }});
    Tfmskd window(books);
    ASSERT_TRUE(window.load(VoucherWindow::Mode::View, id));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // With a browser installed, the browse hint is shown.
    EXPECT_TRUE(child<QWidget>(&window, "lbl_browinfo")->isVisible());
    QTest::keyClick(child<QTableWidget>(&window, "sg_skd"), Qt::Key_PageDown);
    EXPECT_FALSE(window.isVisible());
    // QTRY_COMPARE waits, since the step may arrive through the event loop after the window
    // closes; steps ending at 1 means a net step up of one.
    QTRY_COMPARE(steps, 1);
}

TEST_F(VoucherWindows, LoadingARecordOfAnotherKindOrNoRecordFailsAndOpenWindowsAreCounted) {
    const qint64 id = postReceipt();
    {
        Tfmqtsr slip(books);
        // A posted receipt cannot load into an income-slip window, and a Draft load of a register
        // id fails and leaves the mode at New.
        EXPECT_FALSE(slip.load(VoucherWindow::Mode::View, id));
        Tfmskd receipt(books);
        EXPECT_FALSE(receipt.load(VoucherWindow::Mode::Draft, id));
        EXPECT_EQ(receipt.mode(), VoucherWindow::Mode::New);
        // anyOpen is true while the two unshown windows exist, and false once the scope has
        // destroyed them.
        EXPECT_TRUE(voucherwindows::anyOpen());
    }
    EXPECT_FALSE(voucherwindows::anyOpen());
}

} // namespace

TEST_F(VoucherWindows, PostingWithPrintTickedPrintsOnceWithoutTheChoice) {
    test::TempDir out;
    const QString pdf = out.filePath(QStringLiteral("voucher.pdf"));
    // The printer writes voucher.pdf in this test's own temp dir.
    PrinterAccess::setFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    // createion at 1, so posting asks no first-posting question.
    SettingsStore(db).setValue(QStringLiteral("createion"), QStringLiteral("1"));
    {
        Tfmskd window(books);
        window.show();
        // With print-after-posting ticked, posting prints directly; the queued DontPrint must
        // remain unused.
        child<QCheckBox>(&window, "cb_okandprint")->setChecked(true);
        pickPartner(window);
        pickInto(window, 0, subject(24, "现金"));
        setCell(window, 0, 2, QStringLiteral("100"));
        messenger.queuePostingChoice(Messenger::Post);
        messenger.queuePrintChoice(Messenger::DontPrint); // must stay unused
        click(&window, "sButton6");
        EXPECT_FALSE(window.isVisible());
    }
    // A non-empty file shows the print after posting happened.
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // The print button of a later window asks again; "不打印" prints nothing.
    QFile::remove(pdf);
    Tfmskd viewer(books);
    // Loads the newest register row, the receipt just posted.
    viewer.load(voucherwindows::Mode::View,
                value(QStringLiteral("SELECT max(编号) FROM customer_lc")).toLongLong());
    viewer.show();
    // sButton1 prints from view mode and takes the still-queued DontPrint answer, so no file
    // appears.
    click(&viewer, "sButton1");
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // This fixture's TearDown does not reset PrinterAccess, so the test empties the factory
    // itself.
    PrinterAccess::setFactory({});
}
