/*
 * Tests the partner detail ledger against a fixed set of postings. The fixture posts four
 * movements for the main partner: a payment before the tested range, a two-line income slip
 * settled in cash, and a receipt that is then reversed. It also posts one receipt for a second
 * partner, which must never show up. Each test reads rows through the ledger and compares them as
 * pipe-joined strings built by show(). Those strings check dates, voucher numbers, debit, credit,
 * the running balance and the red flag.
 */
#include "ReportFixture.h"
#include "reports/PartnerDetailLedger.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Builds on the shared report books and adds postings whose numbers the expectations embed.
class ReportPartnerDetail : public test::ReportBooks {
protected:
    // The posting results are kept so tests can build expected rows from the voucher numbers the
    // books assigned.
    PostingResult payment, income, receipt;

    void SetUp() override {
        ReportBooks::SetUp();
        // Dated 2025-12-30, before the tested range, so this 500 appears only in the whole history
        // and in the opening balance that the range rows carry.
        payment = money(Kind::Payment, QDate(2025, 12, 30), QStringLiteral("500"));
        // Two lines of 300 and 200; the expectations show them as two debit rows followed by one
        // credit row of 500 for the settlement.
        Voucher slip = voucher(Kind::IncomeSlip, QDate(2026, 1, 2),
                               {line(QStringLiteral("40"), QStringLiteral("租金"), QStringLiteral("300")),
                                line(QStringLiteral("41"), QStringLiteral("利息"), QStringLiteral("200"))});
        slip.settlementAccount = QStringLiteral("现金");
        slip.settlementAccountId = accountId(slip.settlementAccount);
        // The settlement amount equals the sum of the lines (300 + 200 = 500), which is why the
        // credit row brings the balance back from 1000 to 500.
        slip.settlementAmountText = QStringLiteral("500");
        income = post(slip);
        receipt = money(Kind::Receipt, QDate(2026, 1, 3), QStringLiteral("100"));
        // The reversed receipt yields two rows flagged red, a credit of 100 and a debit of 100,
        // which cancel out.
        reverse(receipt);
        // Belongs to another partner; any row of it in this partner's ledger would break the exact
        // row lists below.
        money(Kind::Receipt, QDate(2026, 1, 2), QStringLiteral("70"), QStringLiteral("24"),
              addPartner(QStringLiteral("乙公司")));
    }

    // The shown date is empty on the later rows of a voucher, as the expectations for the income
    // slip show.
    static QStringList show(const std::vector<PartnerLedgerRow> &rows) {
        QStringList out;
        for (const PartnerLedgerRow &row : rows) {
            out.append(QStringList{row.date.toString(Qt::ISODate), row.shownDate.toString(Qt::ISODate),
                                   row.number, row.debit.toFixed(), row.credit.toFixed(),
                                   row.balance.toFixed(),
                                   row.red ? QStringLiteral("red") : QStringLiteral("-")}
                           .join(QLatin1Char('|')));
        }
        return out;
    }
};

} // namespace

// Running balance: 500 after the payment, then 800, 1000, 500 after the settlement credit, 400
// after the red credit and 500 after the red debit.
TEST_F(ReportPartnerDetail, OpensOnTheWholeHistoryAndRefreshNarrowsItToTheRange) {
    PartnerDetailLedger ledger(db);
    const QStringList range = {
        QStringLiteral("2026-01-02|2026-01-02|") + income.number + QStringLiteral("|300.00|0.00|800.00|-"),
        QStringLiteral("2026-01-02||") + income.number + QStringLiteral("|200.00|0.00|1000.00|-"),
        QStringLiteral("2026-01-02||") + income.number + QStringLiteral("|0.00|500.00|500.00|-"),
        QStringLiteral("2026-01-03|2026-01-03|") + receipt.number + QStringLiteral("|0.00|100.00|400.00|red"),
        QStringLiteral("2026-01-03|2026-01-03|") + receipt.number + QStringLiteral("|100.00|0.00|500.00|red"),
    };
    EXPECT_EQ(show(ledger.wholeHistory(partnerId)),
              QStringList{QStringLiteral("2025-12-30|2025-12-30|") + payment.number +
                          QStringLiteral("|500.00|0.00|500.00|-")} +
                  range);
    // The range rows repeat the whole-history balances, so the 500 from before 2026-01-02 is
    // carried into the range.
    EXPECT_EQ(show(ledger.rows(partnerId, QDate(2026, 1, 2), QDate(2026, 1, 3))), range);
    EXPECT_EQ(ledger.rows(partnerId, QDate(2026, 1, 4), QDate(2026, 1, 31)).size(), 0u);
    // A partner id with no rows yields an empty list, not an error.
    EXPECT_TRUE(ledger.wholeHistory(QStringLiteral("9999")).empty());
}

// The three cases: rows present use the first row's date up to today; no rows fall back to the
// period start; a today before the period start collapses the range to the period start.
TEST_F(ReportPartnerDetail, WholeHistoryRunsFromTheFirstRowToToday) {
    PartnerDetailLedger ledger(db);
    const QDate periodStart(2026, 1, 1), today(2026, 1, 5);
    EXPECT_EQ(PartnerDetailLedger::wholeHistoryRange(ledger.wholeHistory(partnerId), periodStart, today),
              (DateRange{QDate(2025, 12, 30), today}));
    EXPECT_EQ(PartnerDetailLedger::wholeHistoryRange({}, periodStart, today),
              (DateRange{periodStart, today}));
    EXPECT_EQ(PartnerDetailLedger::wholeHistoryRange({}, periodStart, QDate(2025, 12, 1)),
              (DateRange{periodStart, periodStart}));
}

// The title writes month and day without leading zeros; the caption takes the last row's balance,
// which is 500 after the settlement credit on 2026-01-02, and 0.00 when there are no rows.
TEST_F(ReportPartnerDetail, TitleAndPrintCaptionUseTheRangeAndTheLastBalance) {
    PartnerDetailLedger ledger(db);
    EXPECT_EQ(PartnerDetailLedger::title(QStringLiteral("甲公司"), QDate(2026, 1, 2), QDate(2026, 1, 3)),
              QStringLiteral("甲公司 2026-1-2 至 2026-1-3 往来明细帐"));
    EXPECT_EQ(PartnerDetailLedger::printBalanceCaption(
                  ledger.rows(partnerId, QDate(2025, 12, 1), QDate(2026, 1, 2))),
              QStringLiteral("(应收余额合计：500.00)"));
    EXPECT_EQ(PartnerDetailLedger::printBalanceCaption({}), QStringLiteral("(应收余额合计：0.00)"));
}
