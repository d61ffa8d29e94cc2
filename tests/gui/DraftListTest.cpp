/*
 * Tests the draft list window (Tfmcg) against books in a temporary home. Each test seeds
 * customer_cg directly, then opens the window with its voucher opener replaced by a lambda. That
 * lambda records each request and returns whatever outcome the test chose. Buttons, menu actions,
 * the type filter and the grid are then driven like a user would. ScriptedMessenger collects every
 * message shown, and queueAsk supplies the answer to the next question, so tests check both what
 * was said and what was asked. The last test goes through showDrafts and follows how keptFilter
 * carries the filter from one modal run to the next.
 */
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "drafts/DraftWindows.h"
#include "drafts/Tfmcg.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;
using Mode = voucherwindows::Mode;

namespace {

using test::child;
using test::mouseClick;

// One call to the voucher opener: the kind, mode and draft id the list asked for, in call order.
struct Opening {
    VoucherKind::Id kind;
    Mode mode;
    qint64 id;
};

class DraftWindowTest : public ::testing::Test {
protected:
    test::TestHome home;
    ScriptedMessenger messenger;
    // Direct handle on data/data.dat under the test home, opened with the configured key, used to
    // insert and count drafts without going through the window.
    Database books{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    Books program;
    std::vector<Opening> openings;
    // What the voucher window does before it closes, and what it says happened.
    std::function<voucherwindows::Outcome(qint64 id)> voucherWindow = [](qint64) {
        // By default every opened voucher is closed without saving; tests that need a posted or
        // saved draft replace this before calling openList.
        return voucherwindows::Outcome::Closed;
    };
    // The filter the main window keeps for the run.
    QString keptFilter = DraftList::All;

    // Opens program in the test home before any window is built, since Tfmcg is constructed on it.
    void SetUp() override {
        test::openBooks(program, home.path(), {QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    }

    // Inserts one draft with the fixed date 2026-01-05 (listed as 2026-1-5) and number 'X'; type
    // picks the voucher kind and summary goes into 说明. Returns the new row id, which tests compare
    // with Opening::id.
    qint64 addDraft(const QString &type, const QString &summary) {
        books.exec(QStringLiteral("INSERT INTO customer_cg (日期, 单据编号, 单据类型, 说明, pro) "
                                  "VALUES ('2026-01-05', 'X', ?, ?, 'cg')"),
                   {type, summary});
        return books.lastInsertId();
    }

    // Drafts must be added before this so the first load lists them. The opener reads
    // voucherWindow when it is called, so reassigning voucherWindow after openList still takes
    // effect.
    std::unique_ptr<Tfmcg> openList() {
        auto window = std::make_unique<Tfmcg>(program);
        window->setVoucherOpener([this](VoucherKind::Id kind, Mode mode, qint64 id, QWidget *) {
            openings.push_back({kind, mode, id});
            return voucherWindow(id);
        });
        window->show();
        return window;
    }

    // Reads every cell of row r of sg_cg, giving an empty string where a cell has no item, so
    // whole rows compare even with a blank summary.
    static QStringList row(QWidget *window, int r) {
        auto *grid = child<QTableWidget>(window, "sg_cg");
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return cells;
    }
};

} // namespace

// Three drafts of three types. The count label's second figure stays at 3 whatever filter is
// chosen, while the first follows the rows shown, e.g. entry 3 matches none and reads 0.
TEST_F(DraftWindowTest, FilterChoosesTheRowsAndTheLabelCountsShownAndAll) {
    addDraft(QStringLiteral("收款单"), QStringLiteral("收甲公司货款"));
    addDraft(QStringLiteral("付款单"), QStringLiteral("付乙公司"));
    addDraft(QStringLiteral("现金支出"), QString());
    auto window = openList();
    auto *grid = child<QTableWidget>(window.get(), "sg_cg");
    auto *filter = child<QComboBox>(window.get(), "cb_djtype");
    auto *count = child<QLabel>(window.get(), "lbl_count");

    EXPECT_EQ(filter->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(filter->itemText(4), QStringLiteral("<费用处理草稿>"));
    const QStringList headings = {QStringLiteral("日期"), QStringLiteral("单据名称"), QStringLiteral("摘要")};
    const int widths[] = {166, 93, 146};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), headings.at(c));
        EXPECT_EQ(grid->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(row(window.get(), 0), (QStringList{QStringLiteral("2026-1-5"), QStringLiteral("收款单"),
                                                 QStringLiteral("收甲公司货款")}));
    EXPECT_EQ(grid->currentRow(), 0);
    // Shown count first, then the total, separated by a fixed run of spaces.
    EXPECT_EQ(count->text(), QStringLiteral("当前草稿总数：3         全部草稿总数：3"));

    const struct {
        int entry;
        int rows;
    } cases[] = {{1, 1}, {2, 1}, {3, 0}, {4, 3}, {0, 3}};
    for (const auto &c : cases) {
        // setCurrentIndex alone does not emit activated, which Qt only sends for user choices, so
        // the test emits it to act like one.
        filter->setCurrentIndex(c.entry);
        emit filter->activated(c.entry);
        EXPECT_EQ(grid->rowCount(), c.rows) << c.entry;
        EXPECT_EQ(count->text(), QStringLiteral("当前草稿总数：%1         全部草稿总数：3").arg(c.rows))
            << c.entry;
    }
    // Changing the filter must never show a message.
    EXPECT_TRUE(messenger.texts().isEmpty());
}

// A draft whose voucher reports Posted prompts the user; a No answer keeps it, a Yes answer
// deletes it from the table and the grid.
TEST_F(DraftWindowTest, PostedDraftAsksAndIsDeletedOnlyOnOk) {
    addDraft(QStringLiteral("收款单"), QStringLiteral("其它"));
    const qint64 id = addDraft(QStringLiteral("付款单"), QStringLiteral("付乙公司"));
    voucherWindow = [](qint64) { return voucherwindows::Outcome::Posted; };
    auto window = openList();
    auto *grid = child<QTableWidget>(window.get(), "sg_cg");
    grid->selectRow(1);

    messenger.queueAsk(false);
    mouseClick(window.get(), "sButton1");
    ASSERT_EQ(openings.size(), 1u);
    // The 付款单 type maps to the Payment kind, and a draft is always opened in Draft mode.
    EXPECT_EQ(openings[0].kind, VoucherKind::Id::Payment);
    EXPECT_EQ(openings[0].mode, Mode::Draft);
    EXPECT_EQ(openings[0].id, id);
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("单据已过帐，是否删除草稿？")});
    // Lets any queued reload run before the rows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->rowCount(), 2);

    // Kept after cancel, so it can be reopened and posted again.
    messenger.clear();
    messenger.queueAsk(true);
    child<QAction>(window.get(), "mi_reopen")->trigger();
    EXPECT_EQ(openings.size(), 2u);
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("单据已过帐，是否删除草稿？")});
    EXPECT_EQ(books.scalar(QStringLiteral("SELECT COUNT(*) FROM customer_cg WHERE 编号=?"), {id}).toInt(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(window.get(), "lbl_count")->text(),
              QStringLiteral("当前草稿总数：1         全部草稿总数：1"));
}

// The opener saves new values through program's own database while the voucher is open and reports
// DraftSaved. The list then shows the stored date without leading zeros (2026-2-10) and the new
// summary at the same row, and asks nothing.
TEST_F(DraftWindowTest, DraftClosedWithoutPostingShowsItsStoredRowWithoutAsking) {
    addDraft(QStringLiteral("收款单"), QStringLiteral("第一张"));
    const qint64 id = addDraft(QStringLiteral("收入单"), QStringLiteral("旧摘要"));
    voucherWindow = [this](qint64 draft) {
        program.db().exec(
            QStringLiteral("UPDATE customer_cg SET 日期='2026-02-10', 说明='新摘要' WHERE 编号=?"), {draft});
        return voucherwindows::Outcome::DraftSaved;
    };
    auto window = openList();
    auto *grid = child<QTableWidget>(window.get(), "sg_cg");

    // A plain click first makes row 1 current; the double-click on its summary cell then opens it.
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].kind, VoucherKind::Id::IncomeSlip);
    EXPECT_EQ(openings[0].id, id);
    EXPECT_TRUE(messenger.texts().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(row(window.get(), 1),
              (QStringList{QStringLiteral("2026-2-10"), QStringLiteral("收入单"), QStringLiteral("新摘要")}));
    EXPECT_EQ(grid->rowCount(), 2);
}

// Delete asks every time. No via sButton2 keeps both rows; Yes via mi_delete removes the selected
// second row, leaving 甲 current. Deleting never opens a voucher.
TEST_F(DraftWindowTest, DeleteAsksFirstAndKeepsTheDraftOnCancel) {
    addDraft(QStringLiteral("收款单"), QStringLiteral("甲"));
    addDraft(QStringLiteral("付款单"), QStringLiteral("乙"));
    auto window = openList();
    auto *grid = child<QTableWidget>(window.get(), "sg_cg");
    grid->selectRow(1);

    messenger.queueAsk(false);
    mouseClick(window.get(), "sButton2");
    EXPECT_EQ(grid->rowCount(), 2);
    messenger.queueAsk(true);
    child<QAction>(window.get(), "mi_delete")->trigger();
    EXPECT_EQ(messenger.texts(), (QStringList{QStringLiteral("删除后将不能恢复，是否继续？"),
                                              QStringLiteral("删除后将不能恢复，是否继续？")}));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(row(window.get(), 0).at(2), QStringLiteral("甲"));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(books.scalar(QStringLiteral("SELECT COUNT(*) FROM customer_cg")).toInt(), 1);
    EXPECT_TRUE(openings.empty());
}

// An empty list reports that there is nothing to open or delete. With a row listed but none
// current, both buttons ask the user to pick one. A 固定资产购置 draft has no voucher kind, so opening
// it does nothing and says nothing.
TEST_F(DraftWindowTest, NothingListedOrSelectedOrOfNoKindOpensNothing) {
    auto window = openList();
    mouseClick(window.get(), "sButton1");
    mouseClick(window.get(), "sButton2");
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("没有草稿可以调出"), QStringLiteral("没有草稿可以删除")}));

    addDraft(QStringLiteral("固定资产购置"), QString());
    // The draft was added after the window loaded, so the list must be rebuilt to see it.
    window->rebuild();
    auto *grid = child<QTableWidget>(window.get(), "sg_cg");
    grid->setCurrentCell(-1, -1);
    messenger.clear();
    mouseClick(window.get(), "sButton1");
    mouseClick(window.get(), "sButton2");
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("请选择一张草稿"), QStringLiteral("请选择一张草稿")}));

    grid->selectRow(0);
    messenger.clear();
    mouseClick(window.get(), "sButton1");
    EXPECT_TRUE(openings.empty());
    EXPECT_TRUE(messenger.texts().isEmpty());
}

// Four modal runs share keptFilter. The first opens on 全部 and the user picks 收款单; the second opens
// on 收款单. The third passes true and opens on expense drafts; the fourth, passing false again,
// opens on the same expense filter.
TEST_F(DraftWindowTest, ShortcutChoosesExpenseDraftsAndTheMenuKeepsTheFilterAsItWas) {
    // Points the program's paths at the test home for the modal runs; the home is cleared again at
    // the end.
    AppPaths::setHome(home.path());
    QStringList seen;
    // Arms a handler for the next Tfmcg modal. It records the filter the modal opened with, picks
    // entry unless entry is -1, then closes with Escape.
    const auto closeWith = [&](int entry) {
        test::whenModal(QStringLiteral("Tfmcg"), [&seen, entry](QWidget *modal) {
            auto *filter = modal->findChild<QComboBox *>(QStringLiteral("cb_djtype"));
            seen << filter->currentText();
            if (entry >= 0) {
                filter->setCurrentIndex(entry);
                emit filter->activated(entry);
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    };
    closeWith(1);
    showDrafts(program, nullptr, false, keptFilter);
    closeWith(-1);
    showDrafts(program, nullptr, false, keptFilter);
    closeWith(-1);
    showDrafts(program, nullptr, true, keptFilter);
    closeWith(-1);
    showDrafts(program, nullptr, false, keptFilter);
    AppPaths::setHome(QString());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("全部"), QStringLiteral("收款单"),
                                 QStringLiteral("<费用处理草稿>"), QStringLiteral("<费用处理草稿>")}));
}
