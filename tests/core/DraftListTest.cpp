/*
 * Tests the draft-voucher list. Each test inserts drafts straight into customer_cg through the
 * fixture's database. It then checks four things: DraftList::list filters the drafts by type,
 * DraftList::row reads one draft back by id, DraftList::remove deletes one, and countText and
 * refusal build the status and refusal texts. The expectations assume the fixture starts with no
 * drafts, so every count comes only from addDraft.
 */
#include "vouchers/DraftList.h"
#include "VoucherFixture.h"

using namespace ledgora;

namespace {

class DraftListTest : public test::VoucherBooks {
protected:
    // Inserts one draft with a fixed document number and pro 'cg'. It returns the new row's 编号,
    // which list and row report as Row::id and which remove and row take back.
    qint64 addDraft(const QString &type, const QString &summary = QString(),
                    const QString &date = QStringLiteral("2026-01-05")) {
        db.exec(
            QStringLiteral(
                "INSERT INTO customer_cg (日期, 单据编号, 单据类型, 说明, pro) VALUES (?, ?, ?, ?, 'cg')"),
            {date, QStringLiteral("X"), type, summary});
        return db.lastInsertId();
    }

    // Reduces a listing to its types in row order, so that a whole listing compares in one
    // EXPECT_EQ.
    static QStringList types(const DraftList::Listing &listing) {
        QStringList out;
        for (const DraftList::Row &row : listing.rows)
            out << row.type;
        return out;
    }
};

} // namespace

TEST_F(DraftListTest, EachFilterListsItsTypesInEntryOrderAndCountsEveryDraft) {
    EXPECT_EQ(DraftList::filters(),
              (QStringList{QStringLiteral("全部"), QStringLiteral("收款单"), QStringLiteral("付款单"),
                           QStringLiteral("提现转帐"), QStringLiteral("<费用处理草稿>")}));

    // Nine drafts in a known order. 收款单 appears twice, so a filter must return every match and
    // keep entry order.
    const QStringList stored = {
        QStringLiteral("收款单"),       QStringLiteral("付款单"),   QStringLiteral("提现转帐"),
        QStringLiteral("收入单"),       QStringLiteral("现金支出"), QStringLiteral("往来支出"),
        QStringLiteral("固定资产购置"), QStringLiteral("其它"),     QStringLiteral("收款单")};
    for (const QString &type : stored)
        addDraft(type);

    // For <费用处理草稿> the expectation is stored without its eighth entry 其它. mid(0, 7) keeps indices
    // 0 to 6, and the appended 收款单 stands for index 8, so the order is still entry order.
    const struct {
        QString filter;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("全部"), stored},
        {QStringLiteral("收款单"), {QStringLiteral("收款单"), QStringLiteral("收款单")}},
        {QStringLiteral("付款单"), {QStringLiteral("付款单")}},
        {QStringLiteral("提现转帐"), {QStringLiteral("提现转帐")}},
        // Every voucher kind and the asset types, never an unknown type.
        {QStringLiteral("<费用处理草稿>"), QStringList(stored.mid(0, 7)) << QStringLiteral("收款单")},
        // Text that is no entry of the box lists everything rather than reaching the statement.
        {QStringLiteral("收款单\" OR \"1\"=\"1"), stored},
    };
    for (const auto &c : cases) {
        const DraftList::Listing listing = DraftList::list(db, c.filter);
        EXPECT_EQ(types(listing), c.expected) << c.filter.toStdString();
        // allCount counts every stored draft whatever the filter. It stays 9 in each case while
        // rows shrink.
        EXPECT_EQ(listing.allCount, stored.size()) << c.filter.toStdString();
    }
}

TEST_F(DraftListTest, RowsShowTheShortDateTypeAndSummaryAndAreReadAgainById) {
    const qint64 id =
        addDraft(QStringLiteral("付款单"), QStringLiteral("付甲公司货款"), QStringLiteral("2026-01-05"));
    const DraftList::Listing listing = DraftList::list(db, DraftList::All);
    ASSERT_EQ(listing.rows.size(), 1u);
    const DraftList::Row &row = listing.rows.front();
    EXPECT_EQ(row.id, id);
    // The listing drops the leading zeros of month and day, so 01 shows as 1 and 05 as 5.
    EXPECT_EQ(row.date, QStringLiteral("2026-1-5"));
    EXPECT_EQ(row.summary, QStringLiteral("付甲公司货款"));

    // The row is changed outside DraftList. row(db, id) must return the new date, type and
    // summary, so it reads the table again rather than reusing the earlier listing.
    db.exec(QStringLiteral(
                "UPDATE customer_cg SET 日期='2026-02-10', 单据类型='收款单', 说明='改过' WHERE 编号=?"),
            {id});
    const std::optional<DraftList::Row> again = DraftList::row(db, id);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->date, QStringLiteral("2026-2-10"));
    EXPECT_EQ(again->type, QStringLiteral("收款单"));
    EXPECT_EQ(again->summary, QStringLiteral("改过"));
    // Only one draft exists, so id + 1 matches nothing and row gives an empty optional.
    EXPECT_FALSE(DraftList::row(db, id + 1));
}

TEST_F(DraftListTest, DeleteRemovesOnlyThatDraft) {
    const qint64 first = addDraft(QStringLiteral("收款单"));
    const qint64 second = addDraft(QStringLiteral("付款单"));
    EXPECT_TRUE(DraftList::remove(db, first));
    // The draft is already gone, so a second remove of the same id matches no row and reports
    // false.
    EXPECT_FALSE(DraftList::remove(db, first));
    const DraftList::Listing listing = DraftList::list(db, DraftList::All);
    ASSERT_EQ(listing.rows.size(), 1u);
    EXPECT_EQ(listing.rows.front().id, second);
    EXPECT_EQ(listing.allCount, 1);
}

TEST_F(DraftListTest, CountTextAndRefusals) {
    // The listed count comes first and the total of all drafts second, separated by a fixed run of
    // spaces.
    EXPECT_EQ(DraftList::countText(0, 3), QStringLiteral("当前草稿总数：0         全部草稿总数：3"));

    using A = DraftList::Action;
    // With nothing listed, the refusal names the action whatever the selection. With rows listed,
    // an index outside 0 to listed-1 (2 of 2, or -1) asks for a choice. A valid index yields an
    // empty string, meaning the action may go ahead.
    const struct {
        A action;
        int listed;
        int selected;
        QString expected;
    } cases[] = {
        {A::Reopen, 0, -1, QStringLiteral("没有草稿可以调出")},
        {A::Delete, 0, 0, QStringLiteral("没有草稿可以删除")},
        {A::Reopen, 2, 2, QStringLiteral("请选择一张草稿")},
        {A::Delete, 2, -1, QStringLiteral("请选择一张草稿")},
        {A::Reopen, 2, 1, QString()},
        {A::Delete, 1, 0, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DraftList::refusal(c.action, c.listed, c.selected), c.expected)
            << c.listed << " " << c.selected;
}
