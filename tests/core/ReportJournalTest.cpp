/*
 * Tests the cash journal, which splits the cash ledger rows in a date range into receipts and
 * payments, and the JournalDay stepper used to move between days. SetUp posts one set of vouchers
 * on one day: cash and bank receipts, a payment, an income slip settled in cash, a cash expense, a
 * reversed receipt, a cash-to-bank transfer, a receipt the next day, and one ledger row with no
 * register entry. The tests then filter this set by date range and handler, check the totals and
 * the link from each row to its voucher, and build the handler list and title.
 */
#include "ReportFixture.h"
#include "reports/CashJournal.h"
#include "reports/JournalDay.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

const QDate Day(2026, 1, 2);
const QString Zhang = QStringLiteral("002-张三");
const QString Li = QStringLiteral("003-李四");

class ReportJournal : public test::ReportBooks {
protected:
    PostingResult receipt, payment, income, expense, transfer;

    // Every voucher is on Day except the 7-yuan receipt on the following day. The bank receipt and
    // the reversed 60-yuan receipt are there to be left out, and the payment is the only voucher
    // handled by Li.
    void SetUp() override {
        ReportBooks::SetUp();
        receipt = money(Kind::Receipt, Day, QStringLiteral("100"));
        payment = money(Kind::Payment, Day, QStringLiteral("30"), QStringLiteral("24"), QString(), Li);
        Voucher slip = voucher(Kind::IncomeSlip, Day,
                               {line(QStringLiteral("40"), QStringLiteral("租金"), QStringLiteral("50"))});
        slip.settlementAccount = QStringLiteral("现金");
        slip.settlementAccountId = accountId(slip.settlementAccount);
        slip.settlementAmountText = QStringLiteral("50");
        income = post(slip);
        expense = post(voucher(Kind::CashExpense, Day,
                               {line(QStringLiteral("50"), QStringLiteral("办公费"), QStringLiteral("20"))}));
        money(Kind::Receipt, Day, QStringLiteral("500"), QStringLiteral("25"));
        reverse(money(Kind::Receipt, Day, QStringLiteral("60")));
        // The line moves 10 from cash to bank, so it counts as a cash payment in the journal.
        VoucherLine move = line(QString(), QStringLiteral("现金"), QStringLiteral("10"));
        move.subjectId = accountId(move.subjectName);
        move.pairedAccount = QStringLiteral("银行存款");
        move.pairedAccountId = accountId(move.pairedAccount);
        transfer = post(voucher(Kind::Transfer, Day, {move}));
        money(Kind::Receipt, Day.addDays(1), QStringLiteral("7"));
        // A cash ledger row with no register entry; it is written last, after the next day's
        // receipt. Its stored 500 reads back as 5.00, so this column holds fen.
        db.exec(
            QStringLiteral(
                "INSERT INTO customer_lsz_xj(录入时间, 单据编号, 金额, 操作员) VALUES(?, 'LOST1', 500, ?)"),
            {Day.toString(Qt::ISODate), Zhang});
    }

    // Flattens each row to kind|number|amount; the unregistered row has an empty kind.
    static QStringList show(const std::vector<JournalRow> &rows) {
        QStringList out;
        for (const JournalRow &row : rows)
            out.append(row.kind + QLatin1Char('|') + row.number + QLatin1Char('|') + row.amount.toFixed());
        return out;
    }
};

} // namespace

TEST_F(ReportJournal, SplitsTheDaysCashRowsLeavingOutReversalsAndOtherAccounts) {
    CashJournal journal(db);
    const CashJournal::Result day = journal.load(Day, Day, CashJournal::AllHandlersText);
    // Receipts come in entry order: the receipt, the income slip, then the unregistered row. The
    // bank receipt and both sides of the reversed 60 are absent.
    EXPECT_EQ(show(day.receipts),
              (QStringList{QStringLiteral("收款单|") + receipt.number + QStringLiteral("|100.00"),
                           QStringLiteral("收入单|") + income.number + QStringLiteral("|50.00"),
                           QStringLiteral("|LOST1|5.00")}));
    EXPECT_EQ(show(day.payments),
              (QStringList{QStringLiteral("付款单|") + payment.number + QStringLiteral("|30.00"),
                           QStringLiteral("现金支出|") + expense.number + QStringLiteral("|20.00"),
                           QStringLiteral("提现转帐|") + transfer.number + QStringLiteral("|10.00")}));
    // Totals print without trailing zeros: 100 + 50 + 5 = 155 received, 30 + 20 + 10 = 60 paid,
    // and 155 - 60 = 95 cash.
    EXPECT_EQ(CashJournal::amountText(day.received), QStringLiteral("155"));
    EXPECT_EQ(CashJournal::amountText(day.paid), QStringLiteral("60"));
    EXPECT_EQ(CashJournal::amountText(day.cash()), QStringLiteral("95"));

    // Register details come with each row; an unregistered voucher opens nothing.
    const JournalRow &first = day.receipts.front();
    // The summary comes from the register row that has the voucher's register id.
    EXPECT_EQ(first.summary,
              db.scalar(QStringLiteral("SELECT 说明 FROM customer_lc WHERE 编号=?"), {receipt.registerId})
                  .toString());
    const std::optional<VoucherLink> link = CashJournal::voucherFor(first);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->registerId, receipt.registerId);
    EXPECT_EQ(link->kind, VoucherKind::Id::Receipt);
    // The unregistered row has register id 0, and voucherFor gives nothing for it.
    EXPECT_EQ(day.receipts.back().registerId, 0);
    EXPECT_FALSE(CashJournal::voucherFor(day.receipts.back()).has_value());

    const CashJournal::Result twoDays = journal.load(Day, Day.addDays(1), QString());
    // Entry order, not date order: the unregistered row was written after the next day's receipt.
    ASSERT_EQ(twoDays.receipts.size(), 4u);
    EXPECT_EQ(twoDays.receipts.back().number, QStringLiteral("LOST1"));
    // Adding the next day's 7 gives 155 + 7 = 162.
    EXPECT_EQ(CashJournal::amountText(twoDays.received), QStringLiteral("162"));
}

TEST_F(ReportJournal, AHandlerTakesOnlyTheRowsThatNameHim) {
    CashJournal journal(db);
    // Li is on the payment only; LOST1 and the other rows name Zhang.
    const CashJournal::Result li = journal.load(Day, Day, Li);
    EXPECT_TRUE(li.receipts.empty());
    EXPECT_EQ(show(li.payments),
              QStringList{QStringLiteral("付款单|") + payment.number + QStringLiteral("|30.00")});
    // With no receipts the net cash is negative: 0 - 30 = -30.
    EXPECT_EQ(CashJournal::amountText(li.cash()), QStringLiteral("-30"));
    // A handler text that only starts the same matches nothing.
    EXPECT_TRUE(journal.load(Day, Day, QStringLiteral("003")).payments.empty());
    // Back to everyone on the same object.
    EXPECT_EQ(journal.load(Day, Day, CashJournal::AllHandlersText).payments.size(), 3u);
}

TEST_F(ReportJournal, ADayWithoutCashMovementsIsEmpty) {
    // A day before any posting gives empty lists, and the totals print as "0".
    const CashJournal::Result day = CashJournal(db).load(QDate(2025, 12, 31), QDate(2025, 12, 31), QString());
    EXPECT_TRUE(day.receipts.empty());
    EXPECT_TRUE(day.payments.empty());
    EXPECT_EQ(QStringList({CashJournal::amountText(day.received), CashJournal::amountText(day.paid),
                           CashJournal::amountText(day.cash())}),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(ReportJournal, HandlerChooserAndTitle) {
    db.exec(QStringLiteral("INSERT INTO customer_members(职员编号, 职员姓名) VALUES('003', '李四')"));
    // "全部" comes first, then one "number-name" entry per member, including the member added just
    // above.
    EXPECT_EQ(CashJournal(db).handlers(),
              (QStringList{QStringLiteral("全部"), QStringLiteral("admin-超级管理员"), Li}));
    // A one-day range shows a single date, a longer one shows "start 至 end", and the handler
    // follows after seven spaces.
    EXPECT_EQ(CashJournal::title(QStringLiteral("某公司"), Day, Day, QStringLiteral("全部")),
              QStringLiteral("某公司2026-1-2现金日记       经手人：全部"));
    EXPECT_EQ(CashJournal::title(QStringLiteral("某公司"), Day, Day.addDays(3), Li),
              QStringLiteral("某公司2026-1-2 至 2026-1-5现金日记       经手人：003-李四"));
}

TEST(ReportJournalDay, StepsBackFreelyButForwardAtMostOneDayPastToday) {
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 0));
    // The stepper starts on the day of now, 2026-01-05.
    JournalDay day(now);
    day.back();
    day.back();
    EXPECT_EQ(day.date(), QDate(2026, 1, 3));
    day.today(now);
    EXPECT_TRUE(day.forward(now)); // right after "今天": tomorrow
    EXPECT_EQ(day.date(), QDate(2026, 1, 6));
    // A minute later is still the same today, and the date is already one day past it, so the step
    // is refused and the date stays.
    EXPECT_FALSE(day.forward(now.addSecs(60)));
    EXPECT_EQ(day.date(), QDate(2026, 1, 6));
    day.back();
    // After stepping back to the 5th, a step forward to the 6th is allowed again.
    EXPECT_TRUE(day.forward(now.addSecs(60)));
    EXPECT_EQ(day.date(), QDate(2026, 1, 6));
}
