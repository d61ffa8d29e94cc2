/*
 * Tests the partner reconciliation window Tfmstats_wlfx, its progress window Tfmstatsing and the
 * partner detail ledger Tfmstats_wlfx_mx against books opened in a temporary home, with the clock
 * fixed at 2026-03-15 and a period that starts on 2026-03-01. Fixtures insert partners and their
 * ledger rows straight into the tables, in fen, through a second connection unless a test switches
 * writer to the books' own connection to trigger their change notice. Helpers read the grid as
 * '|'-joined display texts, the listed names or voucher numbers, and label texts. lastOrder is the
 * sort order the main window would keep for one run; a new SortOrder acts as a new run.
 */
#include "partnerreports/PartnerReportWindows.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "partnerreports/PartnerBalanceModel.h"
#include "partnerreports/Tfmstats_wlfx.h"
#include "partnerreports/Tfmstats_wlfx_mx.h"
#include "partnerreports/Tfmstatsing.h"
#include "platform/AppClock.h"
#include "platform/Config.h"
#include "printing/BandedReport.h"
#include "reports/DatasetToExcel.h"
#include "reports/ExportFileDialog.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/TestHome.h"
#include "support/Widgets.h"
#include "vouchers/VoucherWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;
using test::mouseClick;

// Fixed as AppClock's today in SetUp; every default range ends here.
const QDate Today(2026, 3, 15);
// The period start written by nameCompanyAndPeriod, where the default ranges begin.
const QDate PeriodStart(2026, 3, 1);

class PartnerReportWindows : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    Books books;
    ScriptedMessenger messenger;
    // The reconciliation's sort order as the main window keeps it for the run.
    PartnerReconciliation::SortOrder lastOrder;

    void SetUp() override {
        AppClock::fix(QDateTime(Today, QTime(10, 0)));
        test::nameCompanyAndPeriod(db, QStringLiteral("测试公司"), PeriodStart);
        test::openBooks(books, home.path(), {QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    }
    void TearDown() override {
        AppClock::reset();
        books.close();
        ExportFileDialog::setAsker({});
    }

    // Each partner goes under parentid '22'; "class" rows are categories, which the reconciliation
    // does not list, so five inserts there give four grid rows.
    qint64 addPartner(const char *name, const char *pro = "det") {
        db.exec(
            QStringLiteral("INSERT INTO customer_wldw(parentid, pro, 单位名称, 简称) VALUES('22', ?, ?, ?)"),
            {QString::fromLatin1(pro), QString::fromUtf8(name), QString::fromUtf8(name)});
        return db.lastInsertId();
    }
    // One partner-ledger row; amounts in fen. The voucher's first row carries the shown date. Written
    // through `writer`: another connection unless a test writes through the program's books.
    Database *writer = &db;
    // j, d and ye are stored as given in fen, so 50000 shows as 500.00; red sets hr to 1, and with
    // firstOfVoucher false showdate stays null and the row shows no date.
    void entry(qint64 partner, const QDate &date, const char *number, qint64 j, qint64 d, qint64 ye,
               bool red = false, bool firstOfVoucher = true) {
        writer->exec(
            QStringLiteral("INSERT INTO customer_lsz_wlfx(idate, djno, zy, j, d, ye, showdate, wldwid, hr) "
                           "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {date.toString(Qt::ISODate), QString::fromLatin1(number), QStringLiteral("摘要"), j, d, ye,
             firstOfVoucher ? QVariant(date.toString(Qt::ISODate)) : QVariant(), QString::number(partner),
             red ? 1 : 0});
    }

    static QString text(QWidget *window, const char *label) { return child<QLabel>(window, label)->text(); }
    static void clickCaption(QWidget *window, const char *label) {
        QTest::mouseClick(child<QLabel>(window, label), Qt::LeftButton);
    }
    // Shows the reconciliation and lets its first refresh run.
    static void showComputed(Tfmstats_wlfx &window) {
        window.show();
        // Gives up after 50 rounds; an ASSERT failure inside a helper ends only the helper, not
        // the calling test.
        for (int i = 0; i < 50 && !window.hasComputed(); ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(window.hasComputed());
    }
    // Every cell is read as its display text, so amounts compare in their shown form with two
    // decimals.
    static QStringList grid(QWidget *window) {
        QAbstractItemModel *model = child<QTableView>(window, "dbg_wlfx")->model();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QStringList names(const Tfmstats_wlfx &window) {
        QStringList out;
        for (const PartnerBalanceRow &row : window.shownRows())
            out << row.name;
        return out;
    }
};

// A receivable, a payable, a partner without rows, one whose rows cancel out, a reversed voucher.
class Reconciliation : public PartnerReportWindows {
protected:
    qint64 east = 0, west = 0, idle = 0, even = 0;

    void SetUp() override {
        PartnerReportWindows::SetUp();
        east = addPartner("华东公司");
        west = addPartner("华西公司");
        addPartner("某分类", "class");
        idle = addPartner("闲置公司");
        even = addPartner("持平公司");
        // The last ye of each partner is its balance: east ends at 30000 fen (300.00 receivable),
        // west at -25050 (250.50 payable), even at 0 after two reversed rows, and idle has no
        // rows.
        entry(east, QDate(2026, 1, 5), "SK20260105001", 50000, 0, 50000);
        entry(east, QDate(2026, 3, 2), "SK20260302001", 0, 20000, 30000);
        entry(west, QDate(2026, 2, 1), "FK20260201001", 10000, 0, 10000);
        entry(west, QDate(2026, 2, 3), "YF20260203001", 0, 35050, -25050);
        entry(even, QDate(2026, 2, 4), "SK20260204001", 7000, 0, 7000, true);
        entry(even, QDate(2026, 2, 5), "SK20260205001", 0, 7000, 0, true);
    }
};

TEST_F(Reconciliation, SplitsBalancesIntoReceivableAndPayableWithTotals) {
    Tfmstats_wlfx window(books, lastOrder);
    showComputed(window);

    // A positive balance goes to the second column and a negative one, as its absolute value, to
    // the third; idle and even show zeros in both.
    EXPECT_EQ(grid(&window),
              (QStringList{QStringLiteral("华东公司|300.00|0.00"), QStringLiteral("华西公司|0.00|250.50"),
                           QStringLiteral("闲置公司|0.00|0.00"), QStringLiteral("持平公司|0.00|0.00")}));
    EXPECT_EQ(text(&window, "Label2"), QStringLiteral("应收款合计：300.00"));
    EXPECT_EQ(text(&window, "Label3"), QStringLiteral("应付款合计：250.50"));
    EXPECT_EQ(text(&window, "Label1"), QStringLiteral("记录总数：4"));
    EXPECT_EQ(child<QDateEdit>(&window, "date_wlfxstart")->date(), PeriodStart);
    EXPECT_EQ(child<QDateEdit>(&window, "date_wlfxend")->date(), Today);
    // Computing also stores every listed partner's balance in customer_wlz, in fen, receivable and
    // payable in separate fields.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(wldwid || ':' || 应收款 || ':' || 应付款, ' ') "
                                       "FROM customer_wlz")),
              QStringLiteral("%1:30000:0 %2:0:25050 %3:0:0 %4:0:0").arg(east).arg(west).arg(idle).arg(even));

    // The check box hides partners whose receivable and payable are both zero, leaving two rows.
    QTest::mouseClick(child<QCheckBox>(&window, "cb_showall"), Qt::LeftButton);
    EXPECT_EQ(names(window), (QStringList{QStringLiteral("华东公司"), QStringLiteral("华西公司")}));
    EXPECT_EQ(text(&window, "Label1"), QStringLiteral("记录总数：2"));

    // The dates do not narrow the balances.
    child<QDateEdit>(&window, "date_wlfxstart")->setDate(QDate(2026, 3, 10));
    // sBitBtn7 computes again; customer_wlz still holds four rows although only two are shown.
    mouseClick(&window, "sBitBtn7");
    EXPECT_EQ(grid(&window),
              (QStringList{QStringLiteral("华东公司|300.00|0.00"), QStringLiteral("华西公司|0.00|250.50")}));
    EXPECT_EQ(text(&window, "Label2"), QStringLiteral("应收款合计：300.00"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_wlz")).toInt(), 4);
}

// A year-end settled up to a day ahead of today opens the next period after today; the range still
// runs forward, in the program's date form at both ends and in the title.
TEST_F(Reconciliation, RangeEndsTodayAndNeverStartsAfterIt) {
    // lastjc of 2026-4-1 would start the period after today, so both ends fall back to today,
    // shown unpadded as 2026-3-15.
    SettingsStore(db).setValue(QStringLiteral("lastjc"), QStringLiteral("2026-4-1"));
    Tfmstats_wlfx window(books, lastOrder);
    showComputed(window);
    for (const char *field : {"date_wlfxstart", "date_wlfxend"})
        EXPECT_EQ(child<QDateEdit>(&window, field)->text(), QStringLiteral("2026-3-15")) << field;
    EXPECT_EQ(window.report()->title(), QStringLiteral("测试公司 2026-3-15 至 2026-3-15 往来对帐"));
}

TEST_F(Reconciliation, BoldRowsAreThoseThatReachTheirAlertAmount) {
    struct Case {
        const char *receivableLimit;
        const char *payableLimit;
        bool eastBold;
        bool westBold;
    };
    const Case cases[] = {
        {"0", "0", false, false},     {"300", "0", true, false}, {"300.01", "250.50", false, true},
        {"", "250.51", false, false}, {"1", "1", true, true},
    };
    for (const Case &c : cases) {
        SettingsStore(db).setValue(QStringLiteral("ysksx"), QString::fromLatin1(c.receivableLimit));
        SettingsStore(db).setValue(QStringLiteral("yfksx"), QString::fromLatin1(c.payableLimit));
        Tfmstats_wlfx window(books, lastOrder);
        // refresh() fills the model without show(), so the rows can be read right after it
        // returns.
        window.refresh();
        QAbstractItemModel *model = child<QTableView>(&window, "dbg_wlfx")->model();
        const auto bold = [model](int row) {
            return model->index(row, 1).data(PartnerBalanceModel::BoldRole).toBool();
        };
        EXPECT_EQ(bold(0), c.eastBold) << c.receivableLimit << " / " << c.payableLimit;
        EXPECT_EQ(bold(1), c.westBold) << c.receivableLimit << " / " << c.payableLimit;
        EXPECT_FALSE(bold(2));
    }
}

TEST_F(Reconciliation, SortCaptionsShareOneDirectionForTheWholeRun) {
    // north adds 100.00 receivable, so a descending sort by the receivable caption sWebLabel11
    // gives east 300, north 100, then the three zero rows in partner order.
    const qint64 north = addPartner("华北公司");
    entry(north, QDate(2026, 3, 3), "SK20260303001", 10000, 0, 10000);
    const QString eastName = QStringLiteral("华东公司"), westName = QStringLiteral("华西公司"),
                  northName = QStringLiteral("华北公司"), idleName = QStringLiteral("闲置公司"),
                  evenName = QStringLiteral("持平公司");
    {
        Tfmstats_wlfx window(books, lastOrder);
        showComputed(window);
        clickCaption(&window, "sWebLabel11");
        EXPECT_EQ(names(window), (QStringList{eastName, northName, westName, idleName, evenName}));
        // A second click flips to ascending: the zero rows first in partner order, east last.
        clickCaption(&window, "sWebLabel11");
        EXPECT_EQ(names(window), (QStringList{westName, idleName, evenName, northName, eastName}));
        // The payable caption flips the shared direction again, to descending: west's 250.50
        // first, the rest in partner order.
        clickCaption(&window, "sWebLabel1");
        EXPECT_EQ(names(window), (QStringList{westName, eastName, idleName, evenName, northName}));
    }
    // A new window lists in partner order; the next click flips the direction the last window left.
    Tfmstats_wlfx window(books, lastOrder);
    showComputed(window);
    // A new window lists in insertion order, so north, added last, comes last.
    EXPECT_EQ(names(window), (QStringList{eastName, westName, idleName, evenName, northName}));
    clickCaption(&window, "sWebLabel11");
    // The last direction left was descending, so this first click sorts ascending.
    EXPECT_EQ(names(window), (QStringList{westName, idleName, evenName, northName, eastName}));

    // Another run of the program starts again from descending.
    PartnerReconciliation::SortOrder otherRun;
    // A new SortOrder starts over, so its first click sorts descending.
    Tfmstats_wlfx fresh(books, otherRun);
    showComputed(fresh);
    clickCaption(&fresh, "sWebLabel11");
    EXPECT_EQ(names(fresh), (QStringList{eastName, northName, westName, idleName, evenName}));
}

// After sorting by payable descending and selecting row 2, a posting makes the window compute
// again: the order stays, the same partner stays current, and storing its own balances must not
// set off another computation.
TEST_F(Reconciliation, PostingComputesAgainKeepingTheOrderAndTheSelectedPartner) {
    Tfmstats_wlfx window(books, lastOrder);
    showComputed(window);
    clickCaption(&window, "sWebLabel1");
    auto *grid = child<QTableView>(&window, "dbg_wlfx");
    grid->selectRow(2);
    const QString selected = names(window).at(2);

    int stored = 0;
    QObject::connect(&books, &Books::changed, &window, [&stored](BookChanges what) {
        if (what & BookChange::Partners)
            ++stored;
    });
    // Writing through the books' own connection makes the books emit changed for the window.
    writer = &books.db();
    // idle gets -30000 fen, 300.00 payable, which puts it first in payable descending and raises
    // the payable total from 250.50 to 550.50.
    entry(idle, QDate(2026, 3, 14), "FK20260314001", 0, 30000, -30000);
    for (int i = 0; i < 50 && names(window).first() != QStringLiteral("闲置公司"); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(names(window), (QStringList{QStringLiteral("闲置公司"), QStringLiteral("华西公司"),
                                          QStringLiteral("华东公司"), QStringLiteral("持平公司")}));
    EXPECT_EQ(text(&window, "Label3"), QStringLiteral("应付款合计：550.50"));
    EXPECT_EQ(names(window).at(grid->currentIndex().row()), selected);
    // Extra rounds give any second notice time to arrive before stored is checked.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(stored, 1) << "storing its own balances does not start it again";
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(PartnerReportWindows, ReconciliationWithoutPartnersShowsZeroTotalsAndNoDetail) {
    Tfmstats_wlfx window(books, lastOrder);
    showComputed(window);
    EXPECT_EQ(text(&window, "Label2"), QStringLiteral("应收款合计：0.00"));
    EXPECT_EQ(text(&window, "Label3"), QStringLiteral("应付款合计：0.00"));
    EXPECT_EQ(text(&window, "Label1"), QStringLiteral("记录总数：0"));
    // With no listed partner, the detail button shows a single message and opens no ledger.
    mouseClick(&window, "sBitBtn8");
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("没有记录可以查询")});
}

// With six filler partners the computation is still running, with a percent strictly between 0 and
// 100, when the zero-delay timer fires.
TEST_F(Reconciliation, ProgressWindowRefusesToCloseUntilTheComputationIsDone) {
    for (int i = 0; i < 6; ++i)
        addPartner("填充公司");
    QWidget mainWindow;
    mainWindow.show();
    auto *window = new Tfmstats_wlfx(books, lastOrder, &mainWindow);
    QPointer<Tfmstatsing> progress;
    bool closedMidway = true, windowsEnabled = true;
    int percentMidway = -1;
    window->show();
    // The timer fires from the event loop spun during the computation; it tries to close the
    // progress window with close() and with Escape, and records whether it still shows and whether
    // either window is enabled.
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<Tfmstatsing *>(top); found && found->isVisible())
                progress = found;
        }
        if (!progress)
            return;
        percentMidway = progress->percent();
        progress->close();
        QTest::keyClick(progress, Qt::Key_Escape);
        closedMidway = !progress->isVisible();
        // False only when both the report and the main window are disabled.
        windowsEnabled = window->isEnabled() || mainWindow.isEnabled();
    });
    for (int i = 0; i < 50 && !window->hasComputed(); ++i)
        QCoreApplication::processEvents();

    ASSERT_TRUE(window->hasComputed());
    EXPECT_GT(percentMidway, 0);
    EXPECT_LT(percentMidway, 100);
    EXPECT_FALSE(closedMidway);
    EXPECT_FALSE(windowsEnabled) << "the main and report windows are disabled while computing";
    // The progress window is deleted as a deferred delete; flushing those turns the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(progress.isNull()) << "the progress window frees itself when done";
    EXPECT_TRUE(window->isEnabled());
    delete window;
    EXPECT_TRUE(mainWindow.isEnabled());
}

// With the start moved to 2026-02-01 and west in row 1 selected, the ledger gets west's id, a
// title holding both dates, and west's two rows of 2026-02-01 and 2026-02-03.
TEST_F(Reconciliation, DetailOpensTheCurrentPartnersLedgerForTheWindowsDates) {
    Tfmstats_wlfx window(books, lastOrder);
    showComputed(window);
    child<QDateEdit>(&window, "date_wlfxstart")->setDate(QDate(2026, 2, 1));
    child<QTableView>(&window, "dbg_wlfx")->selectRow(1);
    QString key, title;
    int rows = -1;
    // The callback reads the ledger while it is shown as a modal window and closes it, so the
    // click returns.
    test::whenModal(QStringLiteral("Tfmstats_wlfx_mx"), [&](QWidget *ledger) {
        key = text(ledger, "lbl_wldwid");
        title = text(ledger, "lbl_jxctitle");
        rows = static_cast<int>(static_cast<Tfmstats_wlfx_mx *>(ledger)->shownRows().size());
        ledger->close();
    });
    mouseClick(&window, "sBitBtn8");
    EXPECT_EQ(key, QString::number(west));
    EXPECT_EQ(title, QStringLiteral("华西公司 2026-2-1 至 2026-3-15 往来明细帐"));
    EXPECT_EQ(rows, 2);
}

// After hiding zero rows and sorting, the report holds the two listed rows under a title of
// company name and unpadded range.
TEST_F(Reconciliation, PrintsTheListedRowsUnderTheCompanyTitleAndTotals) {
    Tfmstats_wlfx window(books, lastOrder);
    showComputed(window);
    QTest::mouseClick(child<QCheckBox>(&window, "cb_showall"), Qt::LeftButton);
    clickCaption(&window, "sWebLabel1");
    const std::unique_ptr<BandedReport> report = window.report();
    EXPECT_EQ(report->title(), QStringLiteral("测试公司 2026-3-1 至 2026-3-15 往来对帐"));
    EXPECT_EQ(report->rowCount(), 2);

    bool previewed = false;
    test::whenModal(QStringLiteral("Tfmprintview"), [&](QWidget *preview) {
        previewed = true;
        preview->close();
    });
    // sBitBtn3 opens the print preview as a modal window.
    mouseClick(&window, "sBitBtn3");
    EXPECT_TRUE(previewed);
}

// The asker returns a name without an extension, yet the success text names the .xlsx path, so the
// export adds the extension.
TEST_F(Reconciliation, ExportsTheRowsInTheGridsOrderToTheChosenFile) {
    test::TempDir folder;
    const QString file = folder.filePath(QStringLiteral("对帐.xlsx"));
    QString suggested;
    ExportFileDialog::setAsker([&](QWidget *, const QString &name) {
        suggested = name;
        return folder.filePath(QStringLiteral("对帐"));
    });
    Tfmstats_wlfx window(books, lastOrder);
    showComputed(window);
    mouseClick(&window, "sBitBtn2");
    EXPECT_TRUE(suggested.endsWith(QStringLiteral(".xlsx")));
    EXPECT_EQ(messenger.texts(), QStringList{DatasetToExcel::successText(file)});
    EXPECT_TRUE(QFileInfo(file).size() > 0);

    messenger.clear();
    // An empty path from the asker ends the export with no message.
    ExportFileDialog::setAsker([](QWidget *, const QString &) { return QString(); });
    mouseClick(&window, "sBitBtn2");
    EXPECT_TRUE(messenger.texts().isEmpty()) << "cancelling the dialog ends the export";
}

// The detail ledger of 华东公司: January, two February rows of one voucher, a reversed March row.
class DetailLedger : public PartnerReportWindows {
protected:
    qint64 east = 0;

    void SetUp() override {
        PartnerReportWindows::SetUp();
        east = addPartner("华东公司");
        const qint64 other = addPartner("其它公司");
        // The other partner's row must never show in east's ledger; the two February rows belong
        // to one voucher, the second without showdate, and the March row is reversed.
        entry(east, QDate(2026, 1, 10), "SK20260110001", 50000, 0, 50000);
        entry(other, QDate(2026, 2, 1), "SK20260201001", 100, 0, 100);
        entry(east, QDate(2026, 2, 5), "YF20260205001", 0, 10000, 40000);
        entry(east, QDate(2026, 2, 5), "YF20260205001", 0, 5000, 35000, false, false);
        entry(east, QDate(2026, 3, 2), "FK20260302001", 1000, 0, 36000, true);
        // Two settled months; a range equal to one of them selects it by name in cb_yf, and item 1
        // of the list carries January's dates.
        db.exec(
            QStringLiteral("INSERT INTO customer_yjlist(monthname, istartdate, ienddate) VALUES(?, ?, ?)"),
            {QStringLiteral("2026年1月"), QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31")});
        db.exec(
            QStringLiteral("INSERT INTO customer_yjlist(monthname, istartdate, ienddate) VALUES(?, ?, ?)"),
            {QStringLiteral("2026年2月"), QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28")});
    }
    static QStringList numbers(const Tfmstats_wlfx_mx &window) {
        QStringList out;
        for (const PartnerLedgerRow &row : window.shownRows())
            out << row.number;
        return out;
    }
};

TEST_F(DetailLedger, OpensOnTheWholeHistoryAndRefreshAppliesTheRange) {
    // Built with the period start and today, yet it lists the whole history: the range appears
    // only in the title until sBitBtn6 refreshes.
    Tfmstats_wlfx_mx window(books, east, QStringLiteral("华东公司"), PeriodStart, Today);
    EXPECT_EQ(text(&window, "lbl_jxctitle"), QStringLiteral("华东公司 2026-3-1 至 2026-3-15 往来明细帐"));
    EXPECT_EQ(grid(&window), (QStringList{QStringLiteral("2026-1-10|SK20260110001|摘要|500.00|0.00|500.00"),
                                          QStringLiteral("2026-2-5|YF20260205001|摘要|0.00|100.00|400.00"),
                                          QStringLiteral("|YF20260205001|摘要|0.00|50.00|350.00"),
                                          QStringLiteral("2026-3-2|FK20260302001|摘要|10.00|0.00|360.00")}));
    // Until a refresh, Label1 is empty and no month is selected.
    EXPECT_EQ(text(&window, "Label1"), QString());
    EXPECT_EQ(child<QComboBox>(&window, "cb_yf")->currentIndex(), -1);
    QAbstractItemModel *model = child<QTableView>(&window, "dbg_wlfx")->model();
    // The reversed row (hr 1) is red; the others are black.
    EXPECT_EQ(model->index(3, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(model->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));

    // sBitBtn6 applies 2026-03-01 to today, leaving only the March row, and the month list shows
    // the current-month item.
    mouseClick(&window, "sBitBtn6");
    EXPECT_EQ(numbers(window), QStringList{QStringLiteral("FK20260302001")});
    EXPECT_EQ(text(&window, "Label1"), QStringLiteral("记录总数：1"));
    EXPECT_EQ(child<QComboBox>(&window, "cb_yf")->currentText(), QStringLiteral("本月"));

    // A range equal to a settled month selects it by name; the cursor goes to the newest row.
    child<QDateEdit>(&window, "date_wlfxstart")->setDate(QDate(2026, 2, 1));
    // With the range set to exactly February, the refresh selects that month by name.
    child<QDateEdit>(&window, "date_wlfxend")->setDate(QDate(2026, 2, 28));
    mouseClick(&window, "sBitBtn6");
    EXPECT_EQ(child<QComboBox>(&window, "cb_yf")->currentText(), QStringLiteral("2026年2月"));
    EXPECT_EQ(numbers(window),
              (QStringList{QStringLiteral("YF20260205001"), QStringLiteral("YF20260205001")}));
    // Row 1 is the newer of the two February rows, where the cursor goes.
    EXPECT_EQ(window.currentRow(), 1);
    EXPECT_EQ(text(&window, "lbl_jxctitle"), QStringLiteral("华东公司 2026-2-1 至 2026-2-28 往来明细帐"));

    QComboBox *months = child<QComboBox>(&window, "cb_yf");
    // setCurrentIndex does not emit activated, so the test emits it to apply January's dates and
    // list its row.
    months->setCurrentIndex(1);
    emit months->activated(1);
    EXPECT_EQ(child<QDateEdit>(&window, "date_wlfxstart")->date(), QDate(2026, 1, 1));
    EXPECT_EQ(child<QDateEdit>(&window, "date_wlfxend")->date(), QDate(2026, 1, 31));
    EXPECT_EQ(numbers(window), QStringList{QStringLiteral("SK20260110001")});
}

// While the whole history is shown, a posting changes nothing until the loop runs; then the full
// list is read again, the new January 3 row listed last, the cursor still on row 1 and Label1
// still empty.
TEST_F(DetailLedger, PostingListsTheSameRowsAgainKeepingTheCursor) {
    Tfmstats_wlfx_mx window(books, east, QStringLiteral("华东公司"), PeriodStart, Today);
    window.show();
    child<QTableView>(&window, "dbg_wlfx")->selectRow(1);
    writer = &books.db();
    entry(east, QDate(2026, 1, 3), "SK20260103001", 100, 0, 100);
    // The posting itself does not rebuild the list; that waits for the event loop.
    EXPECT_EQ(window.shownRows().size(), 4u) << "not inside the posting";
    QCoreApplication::processEvents();
    EXPECT_EQ(numbers(window), (QStringList{QStringLiteral("SK20260110001"), QStringLiteral("YF20260205001"),
                                            QStringLiteral("YF20260205001"), QStringLiteral("FK20260302001"),
                                            QStringLiteral("SK20260103001")}));
    EXPECT_EQ(window.currentRow(), 1) << "the whole history, the cursor on its row";
    EXPECT_EQ(text(&window, "Label1"), QString());

    // After a refresh for 2026-03-01 to today, new postings read that range again: the 03-10 row
    // joins and the 02-10 row stays out.
    mouseClick(&window, "sBitBtn6");
    entry(east, QDate(2026, 3, 10), "SK20260310001", 100, 0, 100);
    entry(east, QDate(2026, 2, 10), "SK20260210001", 100, 0, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(numbers(window),
              (QStringList{QStringLiteral("FK20260302001"), QStringLiteral("SK20260310001")}));
    EXPECT_EQ(window.currentRow(), 0) << "the range of the last refresh";
    EXPECT_EQ(text(&window, "Label1"), QStringLiteral("记录总数：2"));
}

TEST_F(DetailLedger, ShowAllListsTheWholeHistoryFromTheFirstRowToToday) {
    Tfmstats_wlfx_mx window(books, east, QStringLiteral("华东公司"), PeriodStart, Today);
    mouseClick(&window, "sBitBtn6");
    ASSERT_EQ(window.shownRows().size(), 1u);

    mouseClick(&window, "sBitBtn2");
    EXPECT_EQ(window.shownRows().size(), 4u);
    EXPECT_EQ(child<QComboBox>(&window, "cb_yf")->currentIndex(), -1);
    // Show all sets the start to the first row's date, 2026-01-10, the end to today, and clears
    // the month.
    EXPECT_EQ(child<QDateEdit>(&window, "date_wlfxstart")->date(), QDate(2026, 1, 10));
    EXPECT_EQ(child<QDateEdit>(&window, "date_wlfxend")->date(), Today);
    EXPECT_EQ(text(&window, "Label1"), QStringLiteral("记录总数：4"));
    EXPECT_EQ(text(&window, "lbl_jxctitle"), QStringLiteral("华东公司 2026-1-10 至 2026-3-15 往来明细帐"));

    const qint64 idle = addPartner("闲置公司");
    // A partner without rows gets the period start, not the 2026-01-01 it was given, and zero
    // rows.
    Tfmstats_wlfx_mx empty(books, idle, QStringLiteral("闲置公司"), QDate(2026, 1, 1), Today);
    mouseClick(&empty, "sBitBtn2");
    EXPECT_TRUE(empty.shownRows().empty());
    EXPECT_EQ(text(&empty, "Label1"), QStringLiteral("记录总数：0"));
    EXPECT_EQ(child<QDateEdit>(&empty, "date_wlfxstart")->date(), PeriodStart);
}

// While a voucher window exists, the voucher button is hidden, V1 is disabled, and double-clicking
// a row opens no modal window.
TEST_F(DetailLedger, ViewingVouchersIsOffWhileAVoucherWindowIsOpen) {
    const std::unique_ptr<VoucherWindow> voucher = VoucherWindow::create(VoucherKind::Id::Receipt, books);
    Tfmstats_wlfx_mx window(books, east, QStringLiteral("华东公司"), PeriodStart, Today);
    window.show();
    EXPECT_FALSE(child<QPushButton>(&window, "sBitBtn8")->isVisible());
    EXPECT_FALSE(child<QAction>(&window, "V1")->isEnabled());

    bool opened = false;
    // The zero-delay timer catches any modal window the double-click opens, notes it and closes
    // it.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    QTableView *grid = child<QTableView>(&window, "dbg_wlfx");
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

// The rows were written straight into the ledger table with no voucher, so the shown voucher
// button opens nothing and shows no message.
TEST_F(DetailLedger, RowWithoutARegisteredVoucherOpensNothing) {
    Tfmstats_wlfx_mx window(books, east, QStringLiteral("华东公司"), PeriodStart, Today);
    window.show();
    EXPECT_TRUE(child<QPushButton>(&window, "sBitBtn8")->isVisible());
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    // The zero-delay timer set above would catch and close any modal window this click opened.
    mouseClick(&window, "sBitBtn8");
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(messenger.texts().isEmpty());
}

// report() takes all four rows and moves the cursor to the last one, row 3.
TEST_F(DetailLedger, PrintsTheListWithTheLastBalanceAndExports) {
    Tfmstats_wlfx_mx window(books, east, QStringLiteral("华东公司"), PeriodStart, Today);
    const std::unique_ptr<BandedReport> report = window.report();
    EXPECT_EQ(report->title(), QStringLiteral("华东公司 2026-3-1 至 2026-3-15 往来明细帐"));
    EXPECT_EQ(report->rowCount(), 4);
    EXPECT_EQ(window.currentRow(), 3) << "printing moves the cursor to the last row";
    bool previewed = false;
    test::whenModal(QStringLiteral("Tfmprintview"), [&](QWidget *preview) {
        previewed = true;
        preview->close();
    });
    mouseClick(&window, "sBitBtn4");
    EXPECT_TRUE(previewed);

    test::TempDir folder;
    const QString file = folder.filePath(QStringLiteral("明细.xlsx"));
    // Here the asker returns the full .xlsx path, which the success text names.
    ExportFileDialog::setAsker([&](QWidget *, const QString &) { return file; });
    mouseClick(&window, "sBitBtn3");
    EXPECT_EQ(messenger.texts(), QStringList{DatasetToExcel::successText(file)});
    EXPECT_TRUE(QFileInfo::exists(file));
}

// openPartnerLedger with no parent shows the ledger as a modal window from the period start to
// today, with the full history of four rows.
TEST_F(DetailLedger, PartnerWindowsOpenTheLedgerFromThePeriodStartToToday) {
    QString title;
    std::size_t rows = 0;
    test::whenModal(QStringLiteral("Tfmstats_wlfx_mx"), [&](QWidget *ledger) {
        title = text(ledger, "lbl_jxctitle");
        rows = static_cast<Tfmstats_wlfx_mx *>(ledger)->shownRows().size();
        ledger->close();
    });
    partnerreports::openPartnerLedger(books, nullptr, east, QStringLiteral("华东公司"));
    EXPECT_EQ(title, QStringLiteral("华东公司 2026-3-1 至 2026-3-15 往来明细帐"));
    EXPECT_EQ(rows, 4u);
}

} // namespace
