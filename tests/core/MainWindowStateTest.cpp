/*
 * Tests the main window's non-UI logic against a fresh books database. PartnerGroupTree builds the
 * partner-group hierarchy from customer_wldw, and QuickSearch looks up documents and partners by
 * number. BookState reads settings and settlement rows, and CommandGates returns a refusal
 * message, or an empty string when closing or undoing a month end is allowed. The fixture inserts
 * rows with parameterised SQL, and settings go through SettingsStore into the same Database. A
 * BookState built earlier therefore sees later writes, as the limits test shows.
 */
#include "basedata/partners/PartnerGroupTree.h"
#include "books/BookState.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "mainwindow/CommandGates.h"
#include "mainwindow/QuickSearch.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Each test gets its own home and database, so rows added in one test never reach another.
class MainWindowBooks : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
    SettingsStore settings{db};

    // Groups are rows with pro 'class' and partners are rows with pro 'det'. parentid holds text,
    // so a parent is named by its id as a string. The number defaults to "-", which the partner
    // search test checks never matches a group.
    void addGroup(qint64 id, const QString &parent, const QString &name,
                  const QString &number = QStringLiteral("-")) {
        db.exec(
            QStringLiteral(
                "INSERT INTO customer_wldw (id, parentid, pro, 单位名称, 简称) VALUES (?, ?, 'class', ?, ?)"),
            {id, parent, name, number});
    }
    // The name is 单位 followed by the number, while the number alone goes into 简称; the partner
    // search test finds a partner when given that bare number.
    void addPartner(qint64 id, const QString &group, const QString &number) {
        db.exec(
            QStringLiteral(
                "INSERT INTO customer_wldw (id, parentid, pro, 单位名称, 简称) VALUES (?, ?, 'det', ?, ?)"),
            {id, group, QStringLiteral("单位") + number, number});
    }
    // Every document shares one date, and only the number and the type text vary; the type decides
    // which VoucherKind the search reports.
    void addDocument(const QString &number, const QString &type) {
        db.exec(
            QStringLiteral("INSERT INTO customer_lc (日期, 单据编号, 单据类型) VALUES ('2026-1-5', ?, ?)"),
            {number, type});
    }
    // Dates are stored as text and may lack zero padding, as in "2026-1-31", which BookState must
    // still read.
    void addSettlement(const QString &start, const QString &end) {
        db.exec(QStringLiteral(
                    "INSERT INTO customer_yjlist (monthname, istartdate, ienddate) VALUES ('m', ?, ?)"),
                {start, end});
    }
};

// Flattens a tree as "name(child, child)" so a whole shape compares in one expectation.
QString shape(const PartnerGroupTree::Node &node) {
    QStringList children;
    for (const auto &child : node.children)
        children << shape(child);
    // A leaf prints as its bare name, with no empty parentheses.
    return children.isEmpty() ? node.name : node.name + u'(' + children.join(QStringLiteral(", ")) + u')';
}

} // namespace

// A parent of "mother" marks a top group. Group 22 already exists in a fresh database, since 潜在客户
// and 成交客户 appear without being added, so 老客户 lands under 成交客户. The expected shape puts sub-group
// 31 before 34 and leaves partner 36 out entirely.
TEST_F(MainWindowBooks, PartnerTree_TopGroupsDescendSubGroupsAscendPartnersLeftOut) {
    addGroup(30, QStringLiteral("mother"), QStringLiteral("供应商"));
    addGroup(31, QStringLiteral("30"), QStringLiteral("华东"));
    addGroup(33, QStringLiteral("22"), QStringLiteral("老客户"));
    addGroup(34, QStringLiteral("30"), QStringLiteral("华南"));
    addGroup(35, QStringLiteral("31"), QStringLiteral("上海"));
    addPartner(36, QStringLiteral("31"), QStringLiteral("C10000001"));

    const PartnerGroupTree::Node root = PartnerGroupTree::load(db);
    EXPECT_EQ(root.tag, PartnerGroupTree::RootTag);
    EXPECT_EQ(shape(root), QStringLiteral("往来单位(供应商(华东(上海), 华南), 潜在客户, 成交客户(老客户))"));
    // Node tags carry the row id, so 30 is 供应商 and 35 is 上海, three levels down.
    EXPECT_EQ(root.children.front().tag, 30);
    EXPECT_EQ(root.children.front().children.front().children.front().tag, 35);
}

// A group whose parent has a higher id is not attached, so 40 is missing, and 42 goes with it
// because its parent never enters the tree. 43's parent "abc" is no id, so 43 is dropped too,
// while 41 under 22 stays.
TEST_F(MainWindowBooks, PartnerTree_GroupWhoseParentHasAHigherIdIsNotAttached) {
    addGroup(40, QStringLiteral("41"), QStringLiteral("先建的子类"));
    addGroup(41, QStringLiteral("22"), QStringLiteral("后建的父类"));
    addGroup(42, QStringLiteral("40"), QStringLiteral("孙类"));
    addGroup(43, QStringLiteral("abc"), QStringLiteral("坏父号"));

    EXPECT_EQ(shape(PartnerGroupTree::load(db)), QStringLiteral("往来单位(潜在客户, 成交客户(后建的父类))"));
}

// Each type text maps to one VoucherKind, and a counter makes every number distinct so that each
// search hits only the row just added. found.number is compared with lastInsertId, so it holds the
// row id, not the typed document number.
TEST_F(MainWindowBooks, DocumentSearch_FindsEveryKindAndReportsUnknownAndEmpty) {
    const struct {
        const char *type;
        VoucherKind::Id kind;
    } cases[] = {
        {"收款单", VoucherKind::Id::Receipt},          {"付款单", VoucherKind::Id::Payment},
        {"收入单", VoucherKind::Id::IncomeSlip},       {"现金支出", VoucherKind::Id::CashExpense},
        {"往来支出", VoucherKind::Id::PartnerExpense}, {"提现转帐", VoucherKind::Id::Transfer},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString number = QStringLiteral("DJ2026010500%1").arg(++n);
        addDocument(number, QString::fromUtf8(c.type));
        const auto found = QuickSearch::document(db, number);
        EXPECT_EQ(found.outcome, QuickSearch::Outcome::Found) << c.type;
        EXPECT_EQ(found.kind, std::optional(c.kind)) << c.type;
        EXPECT_EQ(found.number, db.lastInsertId()) << c.type;
    }

    const auto unknown = QuickSearch::document(db, QStringLiteral("SK20260105999"));
    EXPECT_EQ(unknown.outcome, QuickSearch::Outcome::NotFound);
    EXPECT_EQ(unknown.message, QStringLiteral("没有找到对应的单据"));

    // Quotes in the typed number are matched as plain text, so a string that would read as
    // always-true if pasted into SQL still finds nothing.
    const auto quoted = QuickSearch::document(db, QStringLiteral("x\" or \"1\"=\"1"));
    EXPECT_EQ(quoted.outcome, QuickSearch::Outcome::NotFound);

    // A box holding only spaces counts as empty, yields a hint padded with spaces, and leaves
    // message empty.
    const auto empty = QuickSearch::document(db, QStringLiteral("  "));
    EXPECT_EQ(empty.outcome, QuickSearch::Outcome::EmptyBox);
    EXPECT_EQ(empty.hint, QStringLiteral("  单据编号不能为空  "));
    EXPECT_TRUE(empty.message.isEmpty());
}

// groupId is the partner's parentid as text. "G001" is a group's number, "-" is the default group
// number and "C00000000" exists nowhere; all three give NotFound with the same message.
TEST_F(MainWindowBooks, PartnerSearch_FindsPartnersButNeverGroups) {
    addGroup(50, QStringLiteral("22"), QStringLiteral("批发"), QStringLiteral("G001"));
    addPartner(51, QStringLiteral("50"), QStringLiteral("C12345678"));

    const auto partner = QuickSearch::partner(db, QStringLiteral("C12345678"));
    EXPECT_EQ(partner.outcome, QuickSearch::Outcome::Found);
    EXPECT_EQ(partner.id, 51);
    EXPECT_EQ(partner.groupId, QStringLiteral("50"));

    for (const char *number : {"G001", "-", "C00000000"}) {
        const auto missing = QuickSearch::partner(db, QString::fromUtf8(number));
        EXPECT_EQ(missing.outcome, QuickSearch::Outcome::NotFound) << number;
        EXPECT_EQ(missing.message, QStringLiteral("没有找到相应的往来单位")) << number;
    }

    const auto empty = QuickSearch::partner(db, QString());
    EXPECT_EQ(empty.outcome, QuickSearch::Outcome::EmptyBox);
    EXPECT_EQ(empty.hint, QStringLiteral("  编号不能为空  "));
}

// With no settlement rows the end is 1979-12-17. Otherwise the last row by number wins, not the
// latest date: the January row, inserted second, beats February, and its unpadded "2026-1-31"
// still reads.
TEST_F(MainWindowBooks, LastSettlementIsTheEndOfTheLastRowByNumberElseDecember1979) {
    EXPECT_EQ(BookState(db).lastSettlementEnd(), QDate(1979, 12, 17));
    addSettlement(QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"));
    addSettlement(QStringLiteral("2026-01-01"), QStringLiteral("2026-1-31"));
    EXPECT_EQ(BookState(db).lastSettlementEnd(), QDate(2026, 1, 31));
}

// One const BookState is kept across setting changes and returns new values afterwards, so its
// readers do not snapshot the settings at construction.
TEST_F(MainWindowBooks, BookStateReadsLimitsUseCompanyAndPeriodStart) {
    const QDate today(2026, 3, 7);
    const BookState state(db);
    EXPECT_FALSE(state.inUse());
    EXPECT_EQ(state.keptCategoryId(), QStringLiteral("9527"));
    // With nothing set, periodStart falls back to the date passed in. With lastjc set it is that
    // date, read from "2026-2-1", and once lastjc is emptied it falls back to the opening date,
    // read from "2026/1/5".
    EXPECT_EQ(state.periodStart(today), today);
    EXPECT_EQ(state.lastSettlementEnd(), QDate(1979, 12, 17));
    EXPECT_EQ(state.openingDate(), QDate());
    EXPECT_EQ(state.monthEndCount(), 0);

    settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("ysksx"), QStringLiteral("5000.00"));
    settings.setValue(QStringLiteral("yfksx"), QStringLiteral("120.5"));
    settings.setValue(QStringLiteral("opendate"), QStringLiteral("2026/1/5"));
    settings.setValue(QStringLiteral("kjkmID_yhje"), QString());
    db.exec(QStringLiteral("UPDATE customer_coinfo SET cval=? WHERE cname='公司名称'"),
            {QStringLiteral("星河贸易")});
    addSettlement(QStringLiteral("2026-01-05"), QStringLiteral("2026-01-31"));
    settings.setValue(QStringLiteral("lastjc"), QStringLiteral("2026-2-1"));
    settings.setValue(QStringLiteral("jccount"), QStringLiteral("1"));
    EXPECT_TRUE(state.inUse());
    // Limits come back as the stored text, unformatted, so "120.5" stays "120.5" rather than
    // "120.50".
    EXPECT_EQ(state.receivableLimit(), QStringLiteral("5000.00"));
    EXPECT_EQ(state.payableLimit(), QStringLiteral("120.5"));
    EXPECT_EQ(state.keptCategoryId(), QStringLiteral("9527"));
    EXPECT_EQ(state.companyName(), QStringLiteral("星河贸易"));
    EXPECT_EQ(state.periodStart(today), QDate(2026, 2, 1));
    EXPECT_EQ(state.lastSettlementEnd(), QDate(2026, 1, 31));
    EXPECT_EQ(state.openingDate(), QDate(2026, 1, 5));
    EXPECT_EQ(state.monthEndCount(), 1);

    db.exec(QStringLiteral("DELETE FROM setting WHERE setname='kjkmID_yhje'"));
    // Deleting the row changes nothing either: 9527 comes back whether kjkmID_yhje is empty or
    // absent.
    EXPECT_EQ(BookState(db).keptCategoryId(), QStringLiteral("9527"));
    settings.setValue(QStringLiteral("lastjc"), QString());
    EXPECT_EQ(state.periodStart(today), QDate(2026, 1, 5));
}

// Fresh books refuse both commands with a message; an empty string means the command may go ahead.
TEST_F(MainWindowBooks, ClosingNeedsOpenedBooksAndUndoNeedsASettlement) {
    EXPECT_EQ(CommandGates::closing(db), QStringLiteral("未开帐,不需要结算"));
    EXPECT_EQ(CommandGates::undoMonthEnd(db), QStringLiteral("您还没有进行结算."));

    // Only "0" refuses: the books count as opened for any other value, everywhere.
    settings.setValue(QStringLiteral("createion"), QString());
    EXPECT_EQ(CommandGates::closing(db), QString());
    EXPECT_TRUE(BookState(db).inUse());
    settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
    EXPECT_EQ(CommandGates::closing(db), QString());

    // A single settlement row is enough for undo to be allowed.
    addSettlement(QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"));
    EXPECT_EQ(CommandGates::undoMonthEnd(db), QString());
}
