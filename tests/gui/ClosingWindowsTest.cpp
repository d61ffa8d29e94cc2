/*
 * Drives the month-end, month-end undo, year-end and statement windows on the books set up by the
 * ClosingBooks fixture, checking what the user then sees and what is stored. The ClosingWindows
 * fixture posts a December receipt through the fixture's money helper before opening Books as the
 * admin. seen() gathers three views of whether December is settled: the ledger's month chooser,
 * the period start the Books state reports for today, and whether that receipt may still be
 * reversed. Messages are captured by a ScriptedMessenger. Modal password checks are answered by
 * whenModal handlers registered before the click that opens them.
 */
#include "closing/ClosingWindows.h"
#include "closing/MonthEnd.h"
#include "closing/MonthEndUndo.h"
#include "closing/Tfmfanjs.h"
#include "closing/Tfmnj.h"
#include "closing/Tfmyjbb.h"
#include "closing/Tfmyuejie.h"
#include "closing/YearEnd.h"
#include "common/ScriptedMessenger.h"
#include "core/ClosingFixture.h"
#include "printing/BandedReport.h"
#include "reports/ExportFileDialog.h"
#include "reports/SettledMonthChooser.h"
#include "reports/Tfmstats_xjlsz.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/Widgets.h"
#include "vouchers/VoucherStore.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;

const UserRecord Admin{QStringLiteral("admin"), QStringLiteral("超级管理员"), true};

class ClosingWindows : public test::ClosingBooks {
protected:
    ScriptedMessenger messenger;
    Books books;
    PostingResult decemberReceipt;

    void SetUp() override {
        ClosingBooks::SetUp();
        // Posted before the books are opened; its register id is later used to reload the stored
        // voucher.
        decemberReceipt = money(Kind::Receipt, QDate(2025, 12, 20), QStringLiteral("5"));
        test::openBooks(books, home.path(), Admin);
    }
    // Clears any export asker a test installed so it cannot reach later tests, and closes the
    // books before the base fixture tears down its home.
    void TearDown() override {
        ExportFileDialog::setAsker({});
        books.close();
        ClosingBooks::TearDown();
    }

    // Fills the settlement date and period name, then presses sButton1. With no answer queued, the
    // confirmation is accepted, as the messages in the first test show.
    void settleDecemberThroughTheWindow() {
        auto *window = new Tfmyuejie(books);
        child<QLineEdit>(window, "edit_date")->setText(QStringLiteral("2025-12-31"));
        child<QComboBox>(window, "cb_month")->setEditText(QStringLiteral("十二月"));
        child<QPushButton>(window, "sButton1")->click();
        delete window;
    }
    // What a user sees of the settled month in three places: the ledger's month chooser, the period the
    // reports open on, and whether a December voucher may still be reversed.
    struct Seen {
        bool chooserListsDecember;
        QDate periodStart;
        bool decemberReversible;
    };
    // Builds a fresh ledger window on each call, so its chooser reflects the months stored at that
    // moment. The receipt must still be stored as posted, because the loaded optional is
    // dereferenced directly.
    Seen seen() {
        Tfmstats_xjlsz ledger(books);
        auto *chooser = child<QComboBox>(&ledger, "cb_yf");
        const bool listed = chooser->findText(QStringLiteral("十二月")) >= 0;
        const std::optional<StoredVoucher> stored = VoucherStore::loadPosted(db, decemberReceipt.registerId);
        return {listed, books.state().periodStart(AppClock::today()), VoucherStore::mayReverse(db, *stored)};
    }
};

TEST_F(ClosingWindows, MonthEndClosesDecemberAndTheUndoOpensItAgain) {
    const Seen before = seen();
    EXPECT_FALSE(before.chooserListsDecember);
    // December is the open period's start taken from the base fixture.
    EXPECT_EQ(before.periodStart, December);
    EXPECT_TRUE(before.decemberReversible);

    settleDecemberThroughTheWindow();
    EXPECT_EQ(messenger.texts(), (QStringList{MonthEnd::ConfirmText, MonthEnd::DoneText}));
    const Seen settled = seen();
    EXPECT_TRUE(settled.chooserListsDecember);
    EXPECT_EQ(settled.periodStart, QDate(2026, 1, 1));
    EXPECT_FALSE(settled.decemberReversible);
    const std::optional<StoredVoucher> stored = VoucherStore::loadPosted(db, decemberReceipt.registerId);
    // Once December is settled, the service itself refuses the reversal, not only the check in
    // seen().
    EXPECT_FALSE(service.reverse(decemberReceipt.registerId, stored->voucher).posted());

    messenger.clear();
    // The undo window names the last settled month and its date range. Its password check is
    // answered with the default admin password before sBitBtn6aaa is pressed.
    auto *undo = new Tfmfanjs(books);
    EXPECT_EQ(child<QLabel>(undo, "lbl_name")->text(), QStringLiteral("十二月"));
    EXPECT_EQ(child<QLabel>(undo, "lbl_range")->text(), QStringLiteral("2025-12-01 至 2025-12-31"));
    test::whenModal(QStringLiteral("Tfmpwver"), [](QWidget *check) {
        child<QLineEdit>(check, "edit_pw")->setText(Config().defaultAdminPassword());
        child<QPushButton>(check, "sButton1")->click();
    });
    child<QPushButton>(undo, "sBitBtn6aaa")->click();
    delete undo;
    EXPECT_EQ(messenger.texts(), (QStringList{MonthEndUndo::ConfirmText, MonthEndUndo::DoneText}));
    const Seen undone = seen();
    EXPECT_FALSE(undone.chooserListsDecember);
    EXPECT_EQ(undone.periodStart, December);
    EXPECT_TRUE(undone.decemberReversible);
}

// Three presses, each refused in turn: an empty name, a date before the period start, then a
// declined confirmation. Panel3 is never shown and no row reaches customer_yjlist.
TEST_F(ClosingWindows, MonthEndRefusesAndCancelsWithoutWriting) {
    auto *window = new Tfmyuejie(books);
    // The open period's start, in long date form.
    EXPECT_EQ(child<QLabel>(window, "lbl_begindate")->text(), QStringLiteral("2025年12月01日"));
    child<QComboBox>(window, "cb_month")->setEditText(QString());
    child<QPushButton>(window, "sButton1")->click();
    child<QComboBox>(window, "cb_month")->setEditText(QStringLiteral("十二月"));
    child<QLineEdit>(window, "edit_date")->setText(QStringLiteral("2025-11-30"));
    child<QPushButton>(window, "sButton1")->click();
    child<QLineEdit>(window, "edit_date")->setText(QStringLiteral("2025-12-31"));
    messenger.queueAsk(false);
    child<QPushButton>(window, "sButton1")->click();
    EXPECT_EQ(messenger.texts(),
              (QStringList{MonthEnd::EmptyNameText, MonthEnd::BeforeStartText, MonthEnd::ConfirmText}));
    EXPECT_FALSE(child<QWidget>(window, "Panel3")->isVisibleTo(window));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_yjlist")).toInt(), 0);
    delete window;
}

// A single-digit month in the date is accepted. After confirming, customer_lc is empty and the
// open period moves to the following day, 2026-02-01.
TEST_F(ClosingWindows, YearEndOffersTheYearAndSettles) {
    auto *window = new Tfmnj(books);
    EXPECT_EQ(child<QComboBox>(window, "cb_year")->currentText(), QStringLiteral("2026年"));
    child<QLineEdit>(window, "edit_date")->setText(QStringLiteral("2026-1-31"));
    child<QPushButton>(window, "sButton1")->click();
    delete window;
    EXPECT_EQ(messenger.texts(), (QStringList{YearEnd::ConfirmText, YearEnd::DoneText}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lc")).toInt(), 0);
    EXPECT_EQ(books.state().periodStart(AppClock::today()), QDate(2026, 2, 1));
}

// December is stored by running MonthEnd directly, without the window, so the viewer lists exactly
// that one month.
TEST_F(ClosingWindows, TheStatementViewerShowsPrintsAndExportsTheStoredMonth) {
    ASSERT_TRUE(MonthEnd(db).run({DecemberEnd, QStringLiteral("十二月")}, AppClock::today()).ok());
    Tfmyjbb window(books);
    std::vector<QStringList> printed;
    // The injected shower records the report's title and row count instead of opening a preview.
    window.setPreviewShower([&printed](const PrintablePages &pages, QWidget *) {
        // A reference dynamic_cast throws std::bad_cast if the pages are not a BandedReport, which
        // fails the test.
        const auto &report = dynamic_cast<const BandedReport &>(pages);
        printed.push_back({report.title(), QString::number(report.rowCount())});
    });
    EXPECT_EQ(child<QListWidget>(&window, "lb_months")->count(), 1);
    auto *profitLoss = child<QTableWidget>(&window, "sg_syb");
    ASSERT_GT(profitLoss->rowCount(), 3);
    // The first row is a section heading; its value cell is bold and green, RGB(0, 128, 0).
    EXPECT_EQ(profitLoss->item(0, 0)->text(), QStringLiteral("【 收入类 】"));
    EXPECT_TRUE(profitLoss->item(0, 1)->font().bold());
    EXPECT_EQ(profitLoss->item(0, 1)->foreground().color(), QColor(0, 128, 0));
    EXPECT_FALSE(child<QLabel>(&window, "lbl_none")->isVisibleTo(&window));
    auto *assets = child<QTableWidget>(&window, "sg_zcb");
    // Cash 1095 at December's end (the receipt of 5 entered after January's slips counts), bank 2000,
    // 40 receivable, less 105 payable.
    EXPECT_EQ(assets->item(0, 1)->text(), QStringLiteral("3030.00"));

    child<QPushButton>(&window, "sButton_print")->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed.front().at(0).endsWith(QStringLiteral("十二月 月结报表")));
    // The printed report has one row per row of both tables plus three more; for example, 10 and 5
    // table rows would give 18.
    EXPECT_EQ(printed.front().at(1).toInt(), profitLoss->rowCount() + assets->rowCount() + 3);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("月结.xlsx"));
    // Returning a fixed path skips the file dialog, so the export writes straight into the
    // temporary folder.
    ExportFileDialog::setAsker([&file](QWidget *, const QString &) { return file; });
    child<QPushButton>(&window, "sButton_export")->click();
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_TRUE(messenger.texts().last().startsWith(QStringLiteral("导出成功")));
}

// With no settled month, lbl_none shows NoneText, and pressing export or print only repeats that
// text, calling neither the asker nor the preview.
TEST_F(ClosingWindows, TheStatementViewerSaysSoWhenNoMonthIsSettled) {
    Tfmyjbb window(books);
    bool previewed = false;
    window.setPreviewShower([&previewed](const PrintablePages &, QWidget *) { previewed = true; });
    bool asked = false;
    ExportFileDialog::setAsker([&asked](QWidget *, const QString &) {
        asked = true;
        return QString();
    });
    EXPECT_EQ(child<QListWidget>(&window, "lb_months")->count(), 0);
    EXPECT_TRUE(child<QLabel>(&window, "lbl_none")->isVisibleTo(&window));
    EXPECT_EQ(child<QLabel>(&window, "lbl_none")->text(), MonthEndUndo::NoneText);
    child<QPushButton>(&window, "sButton_export")->click();
    child<QPushButton>(&window, "sButton_print")->click();
    EXPECT_EQ(messenger.texts(), (QStringList{MonthEndUndo::NoneText, MonthEndUndo::NoneText}));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(previewed);
}

// The name follows the settlement date's month until the user names the period otherwise.
TEST_F(ClosingWindows, MonthEndProposesTheEndDatesMonthAsTheName) {
    Tfmyuejie window(books);
    auto *date = child<QLineEdit>(&window, "edit_date");
    auto *name = child<QComboBox>(&window, "cb_month");
    // Before any date is typed, the window proposes this name.
    EXPECT_EQ(name->currentText(), QStringLiteral("一月"));
    const struct {
        const char *typedName; // nullptr: the name is left as it is
        const char *date;
        const char *shown;
    } steps[] = {
        {nullptr, "2025-12-31", "十二月"},
        {nullptr, "2026-2-28", "二月"},
        {"年末", "2025-12-30", "年末"},
        {"", "2025-12-31", "十二月"},
    };
    // The steps run in order on one window, so each starts from the previous one's state. The
    // third types a name, which a later date no longer overrides; the fourth clears the name, so
    // the date's month is proposed again.
    for (const auto &step : steps) {
        if (step.typedName)
            name->setEditText(QString::fromUtf8(step.typedName));
        // The dates are ASCII and go through fromLatin1, while the names hold Chinese text and go
        // through fromUtf8.
        date->setText(QString::fromLatin1(step.date));
        EXPECT_EQ(name->currentText(), QString::fromUtf8(step.shown)) << step.date;
    }
}

} // namespace
