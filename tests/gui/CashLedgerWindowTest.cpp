/*
 * Exercises the cash ledger window Tfmstats_xjlsz, which lists cash or bank vouchers over a date
 * range with their count and balance and opens their vouchers, together with its number search
 * dialog Tfmadv_xjlsz. The fixture posts six vouchers. open() then builds the window with a
 * voucher opener that only records each call and runs duringView, so a test can act while a
 * voucher is "shown". Postings made on books.db() reach the window only once the event loop runs,
 * which is why tests call processEvents before checking. Printing, exporting and the number search
 * go through replaceable hooks, while the PageDown and search dialog tests use the real modal
 * windows.
 */
#include "QtPrinters.h"
#include "common/ScriptedMessenger.h"
#include "core/ReportFixture.h"
#include "printing/BandedReport.h"
#include "reports/CashFlowModel.h"
#include "reports/ExportFileDialog.h"
#include "reports/ReportGrid.h"
#include "reports/ReportWindows.h"
#include "reports/Tfmadv_xjlsz.h"
#include "reports/Tfmstats_xjlsz.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/Widgets.h"
#include "vouchers/LedgerBrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using Mode = voucherwindows::Mode;

// Books with two December vouchers and four January ones (one in the bank), the period open since
// 2026-1-1 and the clock on 2026-1-5.
class CashLedgerWindow : public test::ReportBooks {
protected:
    // One call of the voucher opener: the kind asked for, the mode, and the voucher's register id.
    struct Opened {
        Kind kind;
        Mode mode;
        qint64 id;
    };

    ScriptedMessenger messenger;
    Books books;
    // Held here so TearDown destroys it before the books close.
    std::unique_ptr<Tfmstats_xjlsz> window;
    // Filled in call order; tests compare the ids with each voucher's registerId.
    QList<Opened> opened;
    std::function<void()> duringView; // runs while the seamed voucher window is "open"
    PostingResult dec1, dec2, r1, p1, b1, e1;

    void SetUp() override {
        ReportBooks::SetUp();
        test::nameCompanyAndPeriod(db, QStringLiteral("星光商贸"), QDate(2026, 1, 1));
        test::openBooks(books, home.path(), clerk);
        // The December vouchers fall before the open period, so only a month choice or a number
        // search reaches them.
        dec1 = money(Kind::Receipt, QDate(2025, 12, 10), QStringLiteral("100"));
        dec2 = money(Kind::Payment, QDate(2025, 12, 20), QStringLiteral("40"));
        r1 = money(Kind::Receipt, QDate(2026, 1, 2), QStringLiteral("200"));
        p1 = money(Kind::Payment, QDate(2026, 1, 3), QStringLiteral("50"));
        // Code "25" puts b1 in the bank, so the cash view lists only r1, p1 and e1 for January.
        b1 = money(Kind::Receipt, QDate(2026, 1, 3), QStringLiteral("500"), QStringLiteral("25"));
        // A cash expense for 20 under 办公费, posted from its line.
        e1 = post(voucher(Kind::CashExpense, QDate(2026, 1, 4),
                          {line(QStringLiteral("50"), QStringLiteral("办公费"), QStringLiteral("20"))}));
    }
    void TearDown() override {
        window.reset();
        ExportFileDialog::setAsker({});
        books.close();
        ReportBooks::TearDown();
    }

    Tfmstats_xjlsz &open() {
        window = std::make_unique<Tfmstats_xjlsz>(books);
        // Stands in for the real voucher windows: it records the call, runs duringView if set, and
        // reports the window closed.
        window->setVoucherOpener([this](Kind kind, Mode mode, qint64 id, QWidget *) {
            opened.append({kind, mode, id});
            if (duringView)
                duringView();
            return voucherwindows::Outcome::Closed;
        });
        window->show();
        return *window;
    }
    template <typename T> T *find(const char *name) { return test::child<T>(window.get(), name); }
    QString text(const char *label) { return find<QLabel>(label)->text(); }
    ReportGrid *grid() { return find<ReportGrid>("dbg_xjlsz"); }
    // Voucher numbers in the model's order; a reversed voucher appears twice.
    QStringList listed() {
        QStringList out;
        for (const CashFlowRow &row : window->model().rows())
            out.append(row.number);
        return out;
    }
    // Only sets the texts; they are read by refresh() or replaced by a month choice.
    void setRange(const QString &start, const QString &end) {
        find<QLineEdit>("date_xjlszstart")->setText(start);
        find<QLineEdit>("date_xjlszend")->setText(end);
    }
};

TEST_F(CashLedgerWindow, OpensOnTheOpenPeriodWithTheCursorOnTheNewestRow) {
    open();
    EXPECT_EQ(find<QLineEdit>("date_xjlszstart")->text(), QStringLiteral("2026-1-1"));
    EXPECT_EQ(find<QLineEdit>("date_xjlszend")->text(), QStringLiteral("2026-1-5"));
    EXPECT_EQ(find<QComboBox>("cb_yf")->currentText(), QStringLiteral("本月"));
    EXPECT_EQ(listed(), (QStringList{r1.number, p1.number, e1.number}));
    // The cursor rests on e1, the newest of the three rows.
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_TRUE(grid()->selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_EQ(text("Label1"), QStringLiteral("记录总数：3"));
    EXPECT_EQ(text("Label2"), QStringLiteral("现金余额："));
    EXPECT_EQ(text("Label4"), QStringLiteral("1190.00"));
    EXPECT_EQ(text("lbl_jxctitle"), QStringLiteral("星光商贸2026-1-1 至 2026-1-5钱流明细帐(现金)"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window takes the screen's available area less 50 px in width and 40 px in height.
    EXPECT_EQ(window->size(), QSize(area.width() - 50, area.height() - 40));
}

TEST_F(CashLedgerWindow, BankSwitchesRowsBalanceCaptionAndBalanceTogether) {
    open();
    // Index 1 is the bank: b1 is the only row, and 2500.00 includes its 500.
    find<QComboBox>("cb_type")->setCurrentIndex(1);
    EXPECT_EQ(listed(), QStringList{b1.number});
    EXPECT_EQ(text("Label2"), QStringLiteral("银行存款余额："));
    EXPECT_EQ(text("Label4"), QStringLiteral("2500.00"));
    EXPECT_TRUE(text("lbl_jxctitle").endsWith(QStringLiteral("钱流明细帐(银行存款)")));
    // Before the books are in use the opening balance shows, whatever the range.
    settings.setValue(QStringLiteral("createion"), QStringLiteral("0"));
    // With createion set to "0", initbankmoney's 77.5 shows as 77.50 whatever vouchers exist.
    settings.setValue(QStringLiteral("initbankmoney"), QStringLiteral("77.5"));
    window->refresh();
    EXPECT_EQ(text("Label4"), QStringLiteral("77.50"));
}

TEST_F(CashLedgerWindow, MonthChooserFollowsTheRangeAndChoosesSettledMonths) {
    // A settled December in customer_yjlist becomes a chooser item between 按日期范围 and 本月.
    db.exec(QStringLiteral("INSERT INTO customer_yjlist(monthname, istartdate, ienddate) VALUES(?, ?, ?)"),
            {QStringLiteral("2025年12月"), QStringLiteral("2025-12-01"), QStringLiteral("2025-12-31")});
    open();
    QComboBox *months = find<QComboBox>("cb_yf");
    ASSERT_EQ(months->count(), 3);
    EXPECT_EQ(months->itemText(0), QStringLiteral("按日期范围"));

    months->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's choice
    // would.
    emit months->activated(1);
    EXPECT_EQ(find<QLineEdit>("date_xjlszstart")->text(), QStringLiteral("2025-12-1"));
    EXPECT_EQ(find<QLineEdit>("date_xjlszend")->text(), QStringLiteral("2025-12-31"));
    EXPECT_EQ(listed(), (QStringList{dec1.number, dec2.number}));

    struct Case {
        const char *start;
        const char *end;
        const char *chosen;
        int rows;
    };
    // In the third case the two rows are r1 and p1, the January cash vouchers dated up to 1-3.
    const Case cases[] = {
        {"2025-12-1", "2025-12-31", "2025年12月", 2}, // typed dates of a settled month select it
        {"2025-12-1", "2025-12-30", "按日期范围", 2},
        {"2026-1-1", "2026-1-3", "本月", 2}, // a range from the period start is "本月" whatever its end
        {"2025-11-1", "2025-11-30", "按日期范围", 0},
    };
    for (const Case &c : cases) {
        setRange(QString::fromLatin1(c.start), QString::fromLatin1(c.end));
        window->refresh();
        EXPECT_EQ(months->currentText(), QString::fromUtf8(c.chosen)) << c.start << " " << c.end;
        EXPECT_EQ(window->model().rowCount(), c.rows) << c.start;
    }
    EXPECT_EQ(text("Label1"), QStringLiteral("记录总数：0"));
    // An empty list leaves no current row.
    EXPECT_EQ(grid()->currentRow(), -1);

    // "按日期范围" leaves the dates to the user; "本月" goes back to the open period.
    emit months->activated(0);
    EXPECT_EQ(find<QLineEdit>("date_xjlszstart")->text(), QStringLiteral("2025-11-1"));
    emit months->activated(2);
    EXPECT_EQ(find<QLineEdit>("date_xjlszend")->text(), QStringLiteral("2026-1-5"));
    EXPECT_EQ(window->model().rowCount(), 3);
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(CashLedgerWindow, UnreadableDateIsRefusedAndTheListStays) {
    open();
    // Month 13 cannot be read, so refresh refuses it and keeps the earlier list and count.
    setRange(QStringLiteral("2026-13-1"), QStringLiteral("2026-1-5"));
    window->refresh();
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("日期格式不规范。")});
    EXPECT_EQ(window->model().rowCount(), 3);
    EXPECT_EQ(text("Label1"), QStringLiteral("记录总数：3"));
}

TEST_F(CashLedgerWindow, SearchListsMatchesOfAnyDateAndSaysWhenThereAreNone) {
    open();
    const QString title = text("lbl_jxctitle");
    // The answers are handed out in order, one per search(); nullopt stands for a cancelled
    // dialog.
    QList<std::optional<QString>> answers = {QStringLiteral("FK"), QStringLiteral("ZZ999"), std::nullopt};
    window->setNumberAsker([&answers](QWidget *) { return answers.takeFirst(); });

    window->search();
    // FK matches the payments of December and January alike, while the title and the count label
    // keep the range's values.
    EXPECT_EQ(listed(), (QStringList{dec2.number, p1.number}));
    EXPECT_EQ(title, text("lbl_jxctitle"));
    EXPECT_EQ(text("Label1"), QStringLiteral("记录总数：3"));

    window->search();
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("没有符合的单据记录")});
    EXPECT_EQ(window->model().rowCount(), 0);

    window->search(); // cancelled: nothing changes
    // Still only the earlier message.
    EXPECT_EQ(messenger.texts().size(), 1);
}

TEST_F(CashLedgerWindow, DoubleClickOpensTheRowsVoucherInViewModeFromTheLedger) {
    open();
    // The single click selects the row, and the double click then opens p1's voucher in view mode.
    grid()->moveTo(1);
    const QRect cell = grid()->visualRect(window->model().index(1, 0));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, Kind::Payment);
    EXPECT_EQ(opened[0].mode, Mode::View);
    EXPECT_EQ(opened[0].id, p1.registerId);

    // A row whose voucher is not registered opens nothing.
    db.exec(QStringLiteral("DELETE FROM customer_lc WHERE 单据编号=?"), {e1.number});
    grid()->moveTo(2);
    window->viewVoucher();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(CashLedgerWindow, ReversalInTheVoucherRefreshesTheListWithRedRowsKeepingTheCursor) {
    open();
    grid()->moveTo(1);
    // Reversing p1 while its voucher is "open" posts the reversal on the window's books.
    duringView = [this] { reverseOn(books.db(), p1); };
    window->viewVoucher();
    QCoreApplication::processEvents();
    // The reversal lists as a second p1 row at the end; both p1 rows are red, and the balance is
    // 1190 + 50 = 1240.00.
    EXPECT_EQ(listed(), (QStringList{r1.number, p1.number, e1.number, p1.number}));
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(text("Label4"), QStringLiteral("1240.00"));
    const CashFlowModel &model = window->model();
    QStringList colours;
    for (int row = 0; row < model.rowCount(); ++row)
        colours.append(model.index(row, 0).data(Qt::ForegroundRole).value<QColor>().name());
    EXPECT_EQ(colours, (QStringList{"#000000", "#ff0000", "#000000", "#ff0000"}));
}

TEST_F(CashLedgerWindow, PostingMadeElsewhereListsTheRangeOrTheSearchAgainAndKeepsTheCursor) {
    open();
    grid()->moveTo(0);
    // A separate service on books.db() stands for another window posting; code "24" is 现金.
    PostingService elsewhere(books.db(), clerk, [](const QStringList &) { return true; });
    const auto cash = [](const char *amount) {
        return QList<VoucherLine>{
            line(QStringLiteral("24"), QStringLiteral("现金"), QString::fromLatin1(amount))};
    };
    const PostingResult late = elsewhere.post(voucher(Kind::Receipt, QDate(2026, 1, 5), cash("30")));
    ASSERT_TRUE(late.posted());
    // The refresh arrives through the event loop, so right after post the list still has three
    // rows.
    EXPECT_EQ(listed(), (QStringList{r1.number, p1.number, e1.number})) << "not inside the posting";
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(), (QStringList{r1.number, p1.number, e1.number, late.number}));
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(text("Label1"), QStringLiteral("记录总数：4"));
    // 1190.00 + 30 = 1220.00.
    EXPECT_EQ(text("Label4"), QStringLiteral("1220.00"));

    // A search stays a search.
    window->setNumberAsker([](QWidget *) { return std::optional<QString>(QStringLiteral("SK")); });
    // SK matches receipts; after the next posting the search runs again, keeping the found rows
    // first and adding the new receipt.
    window->search();
    grid()->moveTo(1);
    const QStringList found = listed();
    ASSERT_TRUE(elsewhere.post(voucher(Kind::Receipt, QDate(2026, 1, 5), cash("5"))).posted());
    QCoreApplication::processEvents();
    EXPECT_EQ(listed().size(), found.size() + 1);
    EXPECT_EQ(listed().mid(0, found.size()), found);
    EXPECT_EQ(grid()->currentRow(), 1);
    // The count label keeps the range's figure of four.
    EXPECT_EQ(text("Label1"), QStringLiteral("记录总数：4")) << "a search does not count";
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(CashLedgerWindow, SteppingWalksTheRowsAndStopsAtEitherEnd) {
    open();
    // cashLedgerIsOpen is true while the window exists and false once it is destroyed.
    EXPECT_TRUE(cashLedgerIsOpen());
    // Each "voucher window" answers PageDown, as the real one does after closing itself.
    duringView = [] { voucherwindows::ledgerBrowser().next(); };
    grid()->moveTo(0);
    window->viewVoucher();
    EXPECT_TRUE(QTest::qWaitFor([this] { return opened.size() == 3; }, 3000));
    // Each step waits StepDelayMs, so waiting three steps shows that no fourth voucher opens after
    // e1.
    QTest::qWait(3 * Tfmstats_xjlsz::StepDelayMs);
    QList<qint64> ids;
    for (const Opened &o : opened)
        ids.append(o.id);
    EXPECT_EQ(ids, (QList<qint64>{r1.registerId, p1.registerId, e1.registerId}));
    EXPECT_EQ(grid()->currentRow(), 2);

    opened.clear();
    duringView = {};
    grid()->moveTo(0);
    // From row 0 a previous step opens nothing, and a next step opens p1.
    window->stepPrevious();
    QTest::qWait(3 * Tfmstats_xjlsz::StepDelayMs);
    EXPECT_TRUE(opened.isEmpty());
    window->stepNext();
    EXPECT_TRUE(QTest::qWaitFor([this] { return opened.size() == 1; }, 3000));
    EXPECT_EQ(opened[0].id, p1.registerId);

    window.reset();
    EXPECT_FALSE(cashLedgerIsOpen());
}

TEST_F(CashLedgerWindow, PageDownInTheRealVoucherWindowOpensTheNextRowsVoucher) {
    // No opener is set, so the real voucher windows open; p1 on row 1 is a payment shown in
    // Tfmfkd.
    window = std::make_unique<Tfmstats_xjlsz>(books);
    window->show();
    grid()->moveTo(1);
    QStringList seen;
    const auto record = [&](QWidget *voucher) {
        seen.append(voucher->objectName() + QLatin1Char(' ') +
                    voucher->findChild<QLineEdit *>(QStringLiteral("edit_no"))->text());
        // Activating the window and waiting for it makes the key clicks reach it.
        voucher->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(voucher));
    };
    test::whenModal(QStringLiteral("Tfmfkd"), [&](QWidget *first) {
        record(first);
        EXPECT_TRUE(first->findChild<QLabel *>(QStringLiteral("lbl_browinfo"))->isVisible());
        // Armed before PageDown, which opens e1's Tfmxjfyd while the first window is still modal.
        test::whenModal(QStringLiteral("Tfmxjfyd"), [&](QWidget *second) {
            record(second);
            QTest::keyClick(second, Qt::Key_Escape);
        });
        QTest::keyClick(first, Qt::Key_PageDown);
    });
    window->viewVoucher();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return seen.size() == 2 && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("Tfmfkd ") + p1.number, QStringLiteral("Tfmxjfyd ") + e1.number}));
    EXPECT_EQ(grid()->currentRow(), 2);
    window.reset();
}

TEST_F(CashLedgerWindow, PrintUsesTheCashWordsForBothAccounts) {
    open();
    find<QComboBox>("cb_type")->setCurrentIndex(1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
    QString title;
    int rows = -1;
    // The shower receives the pages instead of showing a preview; the test prints them to a PDF to
    // read back.
    window->setPreviewShower([&](const PrintablePages &pages, QWidget *) {
        const auto &report = dynamic_cast<const BandedReport &>(pages);
        title = report.title();
        rows = report.rowCount();
        QPdfWriter writer(pdf);
        EXPECT_TRUE(pages.print(writer));
    });
    window->print();
    EXPECT_EQ(title, QStringLiteral("星光商贸现金流水帐"));
    // A single row: b1 under the bank view.
    EXPECT_EQ(rows, 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    // Even for the bank, the printed caption reads 现金余额, with the bank's 2500.00.
    for (const QString &expected :
         {QStringLiteral("现金余额：2500.00"), QStringLiteral("日期：2026-1-1至2026-1-5")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    EXPECT_TRUE(printed.contains(b1.number));
}

TEST_F(CashLedgerWindow, ExportWritesTheListedRowsToTheChosenFile) {
    open();
    QTemporaryDir dir;
    QStringList asked;
    // The answer has no extension, and the export adds .xlsx.
    QString answer = dir.filePath(QStringLiteral("ledger"));
    ExportFileDialog::setAsker([&](QWidget *, const QString &suggested) {
        asked.append(suggested);
        return answer;
    });
    window->exportRows();
    EXPECT_TRUE(asked.value(0).endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ledger.xlsx"))));
    ASSERT_EQ(messenger.texts().size(), 1);
    EXPECT_TRUE(messenger.texts()[0].contains(QStringLiteral("ledger.xlsx")));
    // No table whose name starts with xls is left in the database after exporting.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'xls%'")).toInt(),
              0);

    // An empty answer counts as a cancel: no file is written and no message is shown.
    answer.clear(); // cancelled
    window->exportRows();
    EXPECT_EQ(messenger.texts().size(), 1);
}

TEST_F(CashLedgerWindow, HeaderPanelsKeepTheirMinimumAndSizeTheColumns) {
    open();
    window->resize(900, 600);
    QTest::qWait(20);
    auto *strip = window->findChild<QSplitter *>();
    ASSERT_NE(strip, nullptr);
    QList<int> sizes = strip->sizes();
    // The first panel grows by all but 10 px of the second, leaving the date panel only 10 px
    // wide.
    sizes[0] += sizes[1] - 10; // drag the first splitter far right: the date panel would be 10 px wide
    sizes[1] = 10;
    strip->setSizes(sizes);
    emit strip->splitterMoved(0, 1);
    sizes = strip->sizes();
    EXPECT_GE(sizes[1], 40);
    EXPECT_GE(grid()->columnWidth(1), 40);
    // Column 1 follows the date panel's width plus one splitter handle.
    EXPECT_EQ(grid()->columnWidth(1), sizes[1] + strip->handleWidth());
    int columns = 0;
    for (int column = 0; column < CashFlowModel::ColumnCount; ++column)
        columns += grid()->columnWidth(column);
    // The columns together fill the viewport exactly.
    EXPECT_EQ(columns, grid()->viewport()->width());
}

TEST(CashLedgerSearchDialog, ReturnsTheTypedNumberOnEnterAndNothingOnEsc) {
    const struct {
        Qt::Key key;
        std::optional<QString> expected;
    } cases[] = {{Qt::Key_Return, QStringLiteral("SK2026")}, {Qt::Key_Escape, std::nullopt}};
    for (const auto &c : cases) {
        // The dialog runs modal inside ask(), so the handler types into it and ends it with the
        // key.
        test::whenModal(QStringLiteral("Tfmadv_xjlsz"), [key = c.key](QWidget *modal) {
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("查找单据"));
            auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("edit_zy"));
            EXPECT_TRUE(edit->text().isEmpty());
            EXPECT_EQ(modal->focusWidget(), edit);
            QTest::keyClicks(edit, QStringLiteral("SK2026"));
            QTest::keyClick(edit, key);
        });
        // Return gives the typed text, and Esc gives nullopt.
        EXPECT_EQ(Tfmadv_xjlsz::ask(nullptr), c.expected);
    }
}

} // namespace
