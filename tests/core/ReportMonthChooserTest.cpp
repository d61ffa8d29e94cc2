/*
 * Tests SettledMonthChooser, which offers a date-range item, one item per settled month read from
 * customer_yjlist and a "this month" item. The tests map a date pair to the item it matches and an
 * item back to its dates. Settled months are stored with both long and short date texts, and both
 * must parse. The file also tests VoucherLink::forNumber, which opens the first register row
 * carrying a voucher number.
 */
#include "ReportFixture.h"
#include "reports/SettledMonthChooser.h"
#include "reports/VoucherLink.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

const QDate PeriodStart(2026, 1, 1);

class ReportMonthChooser : public test::ReportBooks {
protected:
    void SetUp() override {
        ReportBooks::SetUp();
        settle(QStringLiteral("2025年11月"), QStringLiteral("2025-11-01"), QStringLiteral("2025-11-30"));
        // Older books wrote the short form.
        settle(QStringLiteral("2025年12月"), QStringLiteral("2025/12/1"), QStringLiteral("2025/12/31"));
    }
    // Inserts one settled month with its name and its start and end dates as text, in whatever
    // format is given.
    void settle(const QString &name, const QString &start, const QString &end) {
        db.exec(
            QStringLiteral("INSERT INTO customer_yjlist(monthname, istartdate, ienddate) VALUES(?, ?, ?)"),
            {name, start, end});
    }
};

} // namespace

TEST_F(ReportMonthChooser, ListsRangeSettledMonthsAndThisMonth) {
    const SettledMonthChooser chooser(db);
    // The settled months sit between the two fixed items, in the order they were settled, so "本月"
    // is the last index.
    EXPECT_EQ(chooser.items(), (QStringList{QStringLiteral("按日期范围"), QStringLiteral("2025年11月"),
                                            QStringLiteral("2025年12月"), QStringLiteral("本月")}));
    EXPECT_EQ(chooser.thisMonthItem(), 3);
}

TEST_F(ReportMonthChooser, RefreshSelectsTheItemThatMatchesTheDates) {
    const SettledMonthChooser chooser(db);
    const struct {
        QDate start;
        QDate end;
        int item;
    } cases[] = {
        {QDate(2025, 11, 1), QDate(2025, 11, 30), 1},
        {QDate(2025, 12, 1), QDate(2025, 12, 31), 2},
        {QDate(2025, 12, 1), QDate(2025, 12, 30), 0}, // start of a month, other end
        {PeriodStart, QDate(2026, 3, 9), 3},          // the period start, whatever the end
        {PeriodStart, PeriodStart, 3},
        {QDate(2026, 1, 2), QDate(2026, 1, 5), 0},
    };
    // Only an exact match with a settled month's start and end picks that month. Any range
    // starting on the period start picks "本月", and every other range falls back to item 0.
    for (const auto &c : cases) {
        EXPECT_EQ(chooser.itemFor(c.start, c.end, PeriodStart), c.item)
            << c.start.toString(Qt::ISODate).toStdString() << ".."
            << c.end.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(ReportMonthChooser, ChoosingAnItemGivesItsRange) {
    const SettledMonthChooser chooser(db);
    const QDate today(2026, 1, 5);
    // Item 0 is the free date range, so it has no dates of its own; an index past the last item
    // also gives none.
    EXPECT_EQ(chooser.rangeFor(0, PeriodStart, today), std::nullopt);
    EXPECT_EQ(chooser.rangeFor(1, PeriodStart, today), (DateRange{QDate(2025, 11, 1), QDate(2025, 11, 30)}));
    EXPECT_EQ(chooser.rangeFor(2, PeriodStart, today), (DateRange{QDate(2025, 12, 1), QDate(2025, 12, 31)}));
    // "本月" runs from the period start to the working date given.
    EXPECT_EQ(chooser.rangeFor(3, PeriodStart, today), (DateRange{PeriodStart, today}));
    // A working date before the period start gives the period start alone.
    EXPECT_EQ(chooser.rangeFor(3, PeriodStart, QDate(2025, 12, 20)), (DateRange{PeriodStart, PeriodStart}));
    EXPECT_EQ(chooser.rangeFor(4, PeriodStart, today), std::nullopt);
}

TEST_F(ReportMonthChooser, WithoutSettledMonthsOnlyTheTwoFixedItemsRemain) {
    db.exec(QStringLiteral("DELETE FROM customer_yjlist"));
    const SettledMonthChooser chooser(db);
    // With no settled months, "本月" moves to index 1 and every range that does not start on the
    // period start maps to 0.
    EXPECT_EQ(chooser.items(), (QStringList{QStringLiteral("按日期范围"), QStringLiteral("本月")}));
    EXPECT_EQ(chooser.itemFor(QDate(2025, 11, 1), QDate(2025, 11, 30), PeriodStart), 0);
    EXPECT_EQ(chooser.itemFor(PeriodStart, QDate(2026, 1, 5), PeriodStart), 1);
}

TEST_F(ReportMonthChooser, RowsOpenTheFirstRegisteredVoucherOfTheirNumber) {
    const PostingResult receipt = money(Kind::Receipt, QDate(2026, 1, 2), QStringLiteral("100"));
    // The reversal adds a second register row with the same number; the link must point to the
    // first one, the original posting.
    reverse(receipt); // adds a second register row with the same number
    const std::optional<VoucherLink> link = VoucherLink::forNumber(db, receipt.number);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->kind, VoucherKind::Id::Receipt);
    EXPECT_EQ(link->registerId, receipt.registerId);

    // The padded kind text still resolves to CashExpense after trimming; "报销单" is a kind the link
    // does not recognise, so X2 gives no link.
    db.exec(QStringLiteral("INSERT INTO customer_lc(单据编号, 单据类型) VALUES('X1', ' 现金支出  '), "
                           "('X2', '报销单')"));
    const std::optional<VoucherLink> padded = VoucherLink::forNumber(db, QStringLiteral("X1"));
    ASSERT_TRUE(padded.has_value());
    EXPECT_EQ(padded->kind, VoucherKind::Id::CashExpense);
    EXPECT_FALSE(VoucherLink::forNumber(db, QStringLiteral("X2")).has_value());
    EXPECT_FALSE(VoucherLink::forNumber(db, QStringLiteral("NONE")).has_value());
}
