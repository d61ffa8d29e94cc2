/*
 * Tests the cash journal window Tfmstats_xjrj over books seeded with ReportBooks helpers. SetUp
 * names the company, adds two staff members and posts the vouchers in the class comment, reversing
 * one. open() builds the window with a voucher opener that records each request and runs
 * duringView, so a test can change the books while a voucher is open. Tests read both lists
 * through the window's JournalModels and the totals through three labels. They cover filters, day
 * stepping, failed refreshes, double-click opening, PDF printing checked with pdftotext, export
 * and opening from the ledger window.
 */
#include "QtPrinters.h"
#include "common/ScriptedMessenger.h"
#include "core/ReportFixture.h"
#include "printing/BandedReport.h"
#include "reports/ExportFileDialog.h"
#include "reports/JournalModel.h"
#include "reports/ReportGrid.h"
#include "reports/Tfmstats_xjlsz.h"
#include "reports/Tfmstats_xjrj.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using Mode = voucherwindows::Mode;

// The clock on 2026-1-5 at 9:00. On the 4th 张三 takes in 80. On the 5th 张三 takes in 200 and
// pays 50, 李四 spends 20 in cash, 30 taken in is reversed, and 500 goes into the bank.
class JournalWindow : public test::ReportBooks {
protected:
    // One request to open a voucher, taken from a double-click or viewVoucher.
    struct Opened {
        Kind kind;
        qint64 id;
    };

    ScriptedMessenger messenger;
    Books books;
    std::unique_ptr<Tfmstats_xjrj> window;
    QList<Opened> opened;
    // Kept so tests can match listed numbers and register ids, and reverse p1 later.
    PostingResult day4, r1, p1, e1, reversed;

    void SetUp() override {
        ReportBooks::SetUp();
        test::nameCompanyAndPeriod(db, QStringLiteral("星光商贸"), QDate(2026, 1, 1));
        test::openBooks(books, home.path(), clerk);
        for (const auto &[number, name] : {std::pair{"002", "张三"}, std::pair{"003", "李四"}}) {
            db.exec(QStringLiteral("INSERT INTO customer_members(职员编号, 职员姓名) VALUES(?, ?)"),
                    {QString::fromUtf8(number), QString::fromUtf8(name)});
        }
        const QDate today = test::VoucherToday;
        // One day before VoucherToday, so it falls outside the default one-day range and only
        // shows once the range is widened.
        day4 = money(Kind::Receipt, today.addDays(-1), QStringLiteral("80"));
        r1 = money(Kind::Receipt, today, QStringLiteral("200"));
        p1 = money(Kind::Payment, today, QStringLiteral("50"));
        e1 = post(voucher(Kind::CashExpense, today,
                          {line(QStringLiteral("50"), QStringLiteral("办公费"), QStringLiteral("20"))},
                          QString(), QStringLiteral("003-李四")));
        // Posted and then reversed; neither the receipt nor its reversal is listed or totalled.
        reversed = money(Kind::Receipt, today, QStringLiteral("30"));
        reverse(reversed);
        // Per the class comment this 500 goes into the bank; the tests expect it in neither cash
        // list.
        money(Kind::Receipt, today, QStringLiteral("500"), QStringLiteral("25"));
    }
    // Destroys the window before the books it was built on are closed.
    void TearDown() override {
        window.reset();
        ExportFileDialog::setAsker({});
        books.close();
        ReportBooks::TearDown();
    }

    std::function<void()> duringView; // runs while the seamed voucher window is "open"

    // Every request must be in View mode; duringView, if set, runs before the voucher reports
    // Closed.
    Tfmstats_xjrj &open() {
        window = std::make_unique<Tfmstats_xjrj>(books);
        window->setVoucherOpener([this](Kind kind, Mode mode, qint64 id, QWidget *) {
            EXPECT_EQ(mode, Mode::View);
            opened.append({kind, id});
            if (duringView)
                duringView();
            return voucherwindows::Outcome::Closed;
        });
        window->show();
        return *window;
    }
    template <typename T> T *find(const char *name) { return test::child<T>(window.get(), name); }
    QString text(const char *label) { return find<QLabel>(label)->text(); }
    // Joins each row's cells with '|', so tests can match prefixes such as "收款单|number|" and
    // suffixes such as "|200.00".
    static QStringList listed(const JournalModel &model) {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < JournalModel::ColumnCount; ++column)
                cells.append(model.index(row, column).data().toString());
            out.append(cells.join(QLatin1Char('|')));
        }
        return out;
    }
    // Receipts, payments and balance. For the 5th: 200 received, 50+20=70 paid, 200-70=130.
    QString totals() {
        return text("Label4") + QLatin1Char(' ') + text("Label5") + QLatin1Char(' ') + text("Label6");
    }
    QString dates() {
        return find<QLineEdit>("date_xjlszstart")->text() + QLatin1Char('~') +
               find<QLineEdit>("date_xjlszend")->text();
    }
};

// Only the 5th is listed: r1 among receipts; p1 and e1 among payments. The reversed 30 and the
// 4th's 80 are left out. The window fills the screen's available area less 40 by 35.
TEST_F(JournalWindow, OpensOnTodayWithBothListsAndTotalsLeavingOutReversals) {
    open();
    EXPECT_EQ(dates(), QStringLiteral("2026-1-5~2026-1-5"));
    const QStringList receipts = listed(window->receipts());
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_TRUE(receipts[0].startsWith(QStringLiteral("收款单|") + r1.number + QLatin1Char('|')));
    EXPECT_TRUE(receipts[0].endsWith(QStringLiteral("|200.00")));
    const QStringList payments = listed(window->payments());
    ASSERT_EQ(payments.size(), 2);
    EXPECT_TRUE(payments[0].startsWith(QStringLiteral("付款单|") + p1.number));
    EXPECT_TRUE(payments[1].startsWith(QStringLiteral("现金支出|") + e1.number));
    EXPECT_TRUE(payments[1].endsWith(QStringLiteral("|20.00")));
    EXPECT_EQ(totals(), QStringLiteral("200 70 130"));
    EXPECT_EQ(text("lbl_jxctitle"), QStringLiteral("星光商贸2026-1-5现金日记       经手人：全部"));
    EXPECT_EQ(find<QComboBox>("cb_jsr")->itemText(0), QStringLiteral("全部"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->size(), QSize(area.width() - 40, area.height() - 35));
}

// The payment list's cursor starts on e1 at row 1. Reversing p1 while a voucher is open drops it
// from the list, and the cursor follows e1 to row 0. Totals become 200 received, 20 paid, 180
// balance.
TEST_F(JournalWindow, ReversalInTheVoucherListsTheDayAgainKeepingBothCursors) {
    open();
    auto *receipts = find<ReportGrid>("dbg_sk");
    auto *payments = find<ReportGrid>("dbg_fk");
    receipts->moveTo(0);
    payments->moveTo(1);
    duringView = [this] { reverseOn(books.db(), p1); };
    window->viewVoucher();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->payments().rowCount(), 1);
    EXPECT_EQ(window->payments().rows()[0].number, e1.number);
    EXPECT_EQ(payments->currentRow(), 0) << "the cursor stays on its voucher's row";
    EXPECT_EQ(receipts->currentRow(), 0);
    EXPECT_EQ(totals(), QStringLiteral("200 20 180"));
}

// Handler 003-李四 keeps only his 20 cash expense: 0 20 -20. Starting the range on the 4th adds the
// 80, giving 280 70 210 and a title with "至". An unparsable end date shows a message and leaves
// the lists as they were.
TEST_F(JournalWindow, HandlerAndRangeNarrowOrWidenTheLists) {
    open();
    QComboBox *handlers = find<QComboBox>("cb_jsr");
    handlers->setCurrentIndex(handlers->findText(QStringLiteral("003-李四")));
    EXPECT_EQ(window->receipts().rowCount(), 0);
    EXPECT_EQ(window->payments().rowCount(), 1);
    EXPECT_EQ(totals(), QStringLiteral("0 20 -20"));
    EXPECT_TRUE(text("lbl_jxctitle").endsWith(QStringLiteral("经手人：003-李四")));

    handlers->setCurrentIndex(0);
    find<QLineEdit>("date_xjlszstart")->setText(QStringLiteral("2026-1-4"));
    window->refresh();
    EXPECT_EQ(window->receipts().rowCount(), 2);
    EXPECT_EQ(totals(), QStringLiteral("280 70 210"));
    EXPECT_EQ(text("lbl_jxctitle"),
              QStringLiteral("星光商贸2026-1-4 至 2026-1-5现金日记       经手人：全部"));

    find<QLineEdit>("date_xjlszend")->setText(QStringLiteral("明天"));
    window->refresh();
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("日期格式不规范。")});
    EXPECT_EQ(window->receipts().rowCount(), 2);
}

// failAfter(1) makes the database fail during refresh. Its message is shown unchanged, both lists
// are emptied and the totals read zero.
TEST_F(JournalWindow, AFailedRefreshIsShownAndLeavesNothingListed) {
    open();
    ASSERT_GT(window->receipts().rowCount(), 0);
    books.db().failAfter(1);
    window->refresh();
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("injected failure")});
    EXPECT_EQ(window->receipts().rowCount(), 0);
    EXPECT_EQ(window->payments().rowCount(), 0);
    EXPECT_EQ(totals(), QStringLiteral("0 0 0"));
}

// Back goes to the 4th (80 0 80) and sBitBtn4 returns to today. Forward reaches the 6th, which is
// empty, but a second forward stays there: the range never goes past tomorrow.
TEST_F(JournalWindow, DayButtonsStepBackAndAtMostOneDayPastToday) {
    open();
    auto *back = find<QPushButton>("sBitBtn3");
    auto *forward = find<QPushButton>("sBitBtn5");
    EXPECT_EQ(back->toolTip(), QStringLiteral("往后"));
    EXPECT_EQ(forward->toolTip(), QStringLiteral("往前"));

    back->click();
    EXPECT_EQ(dates(), QStringLiteral("2026-1-4~2026-1-4"));
    EXPECT_EQ(totals(), QStringLiteral("80 0 80"));
    find<QPushButton>("sBitBtn4")->click(); // 今天
    EXPECT_EQ(dates(), QStringLiteral("2026-1-5~2026-1-5"));
    forward->click();
    EXPECT_EQ(dates(), QStringLiteral("2026-1-6~2026-1-6"));
    EXPECT_EQ(totals(), QStringLiteral("0 0 0"));
    EXPECT_EQ(window->receipts().rowCount() + window->payments().rowCount(), 0);
    forward->click();
    EXPECT_EQ(dates(), QStringLiteral("2026-1-6~2026-1-6"));
}

// Payment row 1 is the cash expense, opened by its register id. Deleting r1's customer_lc row
// leaves the receipt listed with an empty kind, and double-clicking it opens nothing.
TEST_F(JournalWindow, DoubleClickOpensTheRowsVoucherAndNothingForAnUnregisteredOne) {
    open();
    auto *payments = find<ReportGrid>("dbg_fk");
    const QPoint cell = payments->visualRect(window->payments().index(1, 2)).center();
    QTest::mouseClick(payments->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(payments->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, Kind::CashExpense);
    EXPECT_EQ(opened[0].id, e1.registerId);

    db.exec(QStringLiteral("DELETE FROM customer_lc WHERE 单据编号=?"), {r1.number});
    window->refresh();
    ASSERT_EQ(window->receipts().rowCount(), 1);
    EXPECT_TRUE(window->receipts().rows()[0].kind.isEmpty());
    auto *receipts = find<ReportGrid>("dbg_sk");
    const QPoint unregistered = receipts->visualRect(window->receipts().index(0, 0)).center();
    QTest::mouseClick(receipts->viewport(), Qt::LeftButton, {}, unregistered);
    QTest::mouseDClick(receipts->viewport(), Qt::LeftButton, {}, unregistered);
    EXPECT_EQ(opened.size(), 1);
}

// The preview shower is replaced so the report prints straight to a PDF. The title must match the
// window's title, with 3 rows: one receipt and two payments. The text is then pulled with
// pdftotext and spaces removed, so the totals can be matched and the 20 expense appears as -20.00.
TEST_F(JournalWindow, PrintCarriesTheTotalsAndEveryRowSigned) {
    open();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("journal.pdf"));
    QString title;
    int rows = -1;
    window->setPreviewShower([&](const PrintablePages &pages, QWidget *) {
        const auto &report = dynamic_cast<const BandedReport &>(pages);
        title = report.title();
        rows = report.rowCount();
        QPdfWriter writer(pdf);
        EXPECT_TRUE(pages.print(writer));
    });
    find<QPushButton>("sBitBtn8")->click();
    EXPECT_EQ(title, text("lbl_jxctitle"));
    EXPECT_EQ(rows, 3);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Needs pdftotext on the path; waits up to 30 seconds.
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString printed = QString::fromUtf8(process.readAllStandardOutput()).remove(QLatin1Char(' '));
    for (const QString &expected : {QStringLiteral("现金收入:200"), QStringLiteral("现金支出:70"),
                                    QStringLiteral("余额:130"), QStringLiteral("-20.00")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
}

// The save prompt returns a temporary path; the sheet must be written there and the single message
// must name the path.
TEST_F(JournalWindow, ExportWritesTheSheetAndTellsWhere) {
    open();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("journal.xlsx"));
    ExportFileDialog::setAsker([&](QWidget *, const QString &) { return file; });
    find<QPushButton>("sBitBtnEX")->click();
    EXPECT_TRUE(QFile::exists(file));
    ASSERT_EQ(messenger.texts().size(), 1);
    EXPECT_TRUE(messenger.texts()[0].contains(file));
}

// The ledger window's sBitBtn2 opens the journal modally; the handler records its name and closes
// it with Escape.
TEST_F(JournalWindow, LedgerButtonOpensTheJournalModally) {
    Tfmstats_xjlsz ledger(books);
    ledger.show();
    QString seen;
    test::whenModal(QStringLiteral("Tfmstats_xjrj"), [&](QWidget *journal) {
        seen = journal->objectName();
        QTest::keyClick(journal, Qt::Key_Escape);
    });
    ledger.findChild<QPushButton *>(QStringLiteral("sBitBtn2"))->click();
    EXPECT_EQ(seen, QStringLiteral("Tfmstats_xjrj"));
}

} // namespace
