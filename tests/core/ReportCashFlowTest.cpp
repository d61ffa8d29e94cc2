/*
 * Tests for the cash-flow ledger report, which lists one account's vouchers for a date range,
 * searches by voucher number, gives the current balance and builds captions. Each test posts real
 * vouchers through the fixture, or writes ledger rows straight into the ledger tables, then reads
 * them back through CashFlowLedger. The fixture opens the books with cash at 1000.00 and bank at
 * 2000.00, so every expected balance counts on from those. The ledger reaches the last date a
 * voucher can carry, and the cash journal and partner ledger are checked there too.
 */
#include "ReportFixture.h"
#include "reports/CashFlowLedger.h"
#include "reports/CashJournal.h"
#include "reports/PartnerDetailLedger.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using Account = CashFlowLedger::Account;

class ReportCashFlow : public test::ReportBooks {
protected:
    // Flattens each row to number|ISO date|kind|amount|balance|flag, with "red" for a reversal row
    // and "-" otherwise, so a whole listing compares as one string list.
    static QStringList show(const std::vector<CashFlowRow> &rows) {
        QStringList out;
        for (const CashFlowRow &row : rows) {
            out.append(QStringList{row.number, row.date.toString(Qt::ISODate), row.kind, row.amount.toFixed(),
                                   row.balance.toFixed(),
                                   row.red ? QStringLiteral("red") : QStringLiteral("-")}
                           .join(QLatin1Char('|')));
        }
        return out;
    }
    // Writes a bare ledger row with amount and balance fixed at 100 straight into the given table,
    // bypassing posting; only the number and entry date vary, which is all the search test needs.
    void ledgerRow(const QString &table, const QString &number, const QString &date) {
        db.exec(QStringLiteral("INSERT INTO %1(录入时间, 单据编号, 金额, 余额) VALUES(?, ?, 100, 100)")
                    .arg(table),
                {date, number});
    }
};

} // namespace

TEST_F(ReportCashFlow, RangeListsTheAccountsRowsInEntryOrderWithReversalsInRed) {
    const QDate d2(2026, 1, 2), d3(2026, 1, 3), d4(2026, 1, 4);
    // Posted before the range, so it is not listed but still moves the opening balance: 1000 + 50
    // = 1050 before the first listed row.
    money(Kind::Receipt, QDate(2026, 1, 1), QStringLiteral("50"));
    const PostingResult receipt = money(Kind::Receipt, d2, QStringLiteral("100"));
    const PostingResult payment = money(Kind::Payment, d3, QStringLiteral("30"));
    // The fourth argument is account "25", so this receipt goes to the bank ledger and not to
    // cash.
    const PostingResult deposit = money(Kind::Receipt, d3, QStringLiteral("500"), QStringLiteral("25"));
    const PostingResult expense = post(voucher(
        Kind::CashExpense, d4, {line(QStringLiteral("50"), QStringLiteral("办公费"), QStringLiteral("20"))}));
    // The reversal is entered after the expense, so it appears last even though it keeps the
    // payment's date of 2026-01-03; both the payment and its reversal are flagged red.
    reverse(payment);
    // Dated after the range end, so it must not appear.
    money(Kind::Receipt, QDate(2026, 1, 6), QStringLiteral("7"));

    CashFlowLedger ledger(db);
    const std::vector<CashFlowRow> cash = ledger.rows(Account::Cash, d2, d4);
    // Balances in entry order: 1050 + 100 = 1150, minus 30 = 1120, minus 20 = 1100, and the
    // reversal adds 30 back to give 1130.
    EXPECT_EQ(show(cash),
              (QStringList{receipt.number + QStringLiteral("|2026-01-02|收款单|100.00|1150.00|-"),
                           payment.number + QStringLiteral("|2026-01-03|付款单|-30.00|1120.00|red"),
                           expense.number + QStringLiteral("|2026-01-04|现金支出|-20.00|1100.00|-"),
                           payment.number + QStringLiteral("|2026-01-03|付款单|30.00|1130.00|red")}));
    // The handler is the fixture's default; the typer is the posting clerk.
    EXPECT_EQ(cash.front().handler, QStringLiteral("002-张三"));
    EXPECT_EQ(cash.front().typer, QStringLiteral("001-管理员"));
    EXPECT_FALSE(cash.front().summary.isEmpty());

    // Bank starts at 2000.00, so the single 500 deposit gives 2500.00.
    EXPECT_EQ(show(ledger.rows(Account::Bank, d2, d4)),
              QStringList{deposit.number + QStringLiteral("|2026-01-03|收款单|500.00|2500.00|-")});
    // The same ledger object answers a second range (its statement is reused).
    EXPECT_EQ(ledger.rows(Account::Cash, d4, d4).size(), 1u);
    // A range before any posting returns an empty list.
    EXPECT_TRUE(ledger.rows(Account::Cash, QDate(2025, 12, 1), QDate(2025, 12, 31)).empty());
}

// The day after 9999-12-31 has no four-digit year: a range must still reach that last day.
TEST_F(ReportCashFlow, RangesEndingOnTheLastDayAVoucherMayCarryShowIt) {
    const QDate last = Voucher::lastDate();
    ASSERT_EQ(last, QDate(9999, 12, 31));
    // The day before is posted too, so that the single-day query has to leave one row out.
    money(Kind::Receipt, last.addDays(-1), QStringLiteral("5"));
    const QString number = money(Kind::Receipt, last, QStringLiteral("7")).number;

    const std::vector<CashFlowRow> cash = CashFlowLedger(db).rows(Account::Cash, last, last);
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash.front().number, number);
    EXPECT_EQ(cash.front().date, last);
    EXPECT_EQ(CashFlowLedger(db).rows(Account::Cash, last.addDays(-1), last).size(), 2u);

    const CashJournal::Result journal = CashJournal(db).load(last, last, QString());
    ASSERT_EQ(journal.receipts.size(), 1u);
    EXPECT_EQ(journal.receipts.front().number, number);

    const std::vector<PartnerLedgerRow> partner = PartnerDetailLedger(db).rows(partnerId, last, last);
    ASSERT_EQ(partner.size(), 1u);
    EXPECT_EQ(partner.front().number, number);
}

TEST_F(ReportCashFlow, SearchMatchesNumberPartsLiterallyWhateverTheDate) {
    // The numbers hold LIKE wildcards (% and _) and a backslash, and one entry date lies years
    // before the rest, to show that matching is literal and ignores the date.
    ledgerRow(QStringLiteral("customer_lsz_xj"), QStringLiteral("A%B_1"), QStringLiteral("2020-03-01"));
    ledgerRow(QStringLiteral("customer_lsz_xj"), QStringLiteral("AxB11"), QStringLiteral("2026-01-02"));
    ledgerRow(QStringLiteral("customer_lsz_xj"), QStringLiteral("SK\\01"), QStringLiteral("2026-01-03"));
    ledgerRow(QStringLiteral("customer_lsz_bank"), QStringLiteral("AxB12"), QStringLiteral("2026-01-02"));

    const struct {
        QString text;
        QStringList numbers;
    } cases[] = {
        {QStringLiteral("A%B"), {QStringLiteral("A%B_1")}},
        {QStringLiteral("B_1"), {QStringLiteral("A%B_1")}},
        {QStringLiteral("xb1"), {QStringLiteral("AxB11")}}, // case as the engine's LIKE: ASCII ignores case
        {QStringLiteral("\\0"), {QStringLiteral("SK\\01")}},
        {QStringLiteral("A"), {QStringLiteral("A%B_1"), QStringLiteral("AxB11")}},
        {QStringLiteral("zz"), {}},
    };
    CashFlowLedger ledger(db);
    for (const auto &c : cases) {
        QStringList numbers;
        for (const CashFlowRow &row : ledger.search(Account::Cash, c.text))
            numbers.append(row.number);
        EXPECT_EQ(numbers, c.numbers) << c.text.toStdString();
    }
    // The bank table is searched on its own: only AxB12 contains "B1" there, and the cash rows are
    // not counted.
    ASSERT_EQ(ledger.search(Account::Bank, QStringLiteral("B1")).size(), 1u);
}

TEST_F(ReportCashFlow, BalanceComesFromTheCurrentKeysOnlyOnceTheBooksAreInUse) {
    // Start balances held in settings, which should be used only while the books are not yet in
    // use.
    settings.setValue(QStringLiteral("initcash"), QStringLiteral("10.5"));
    settings.setValue(QStringLiteral("initbankmoney"), QStringLiteral("20"));
    const struct {
        QString createion;
        Account account;
        QString balance;
    } cases[] = {
        {QStringLiteral("1"), Account::Cash, QStringLiteral("1000.00")},
        {QStringLiteral("1"), Account::Bank, QStringLiteral("2000.00")},
        {QStringLiteral("0"), Account::Cash, QStringLiteral("10.50")},
        {QStringLiteral("0"), Account::Bank, QStringLiteral("20.00")},
    };
    CashFlowLedger ledger(db);
    for (const auto &c : cases) {
        // Switching the flag between reads of the same ledger object shows that the balance is
        // looked up on each call and not cached.
        settings.setValue(QStringLiteral("createion"), c.createion);
        // With createion "1" the books-in-use amounts (1000.00 and 2000.00) win; with "0" the
        // settings give 10.5 and 20, printed with two decimals.
        EXPECT_EQ(ledger.currentBalance(c.account).toFixed(), c.balance) << c.createion.toStdString();
    }
}

TEST_F(ReportCashFlow, CaptionsNameTheChosenAccountButThePrintOutSaysCash) {
    const QDate start(2026, 1, 2), end(2026, 1, 14);
    // Dates in the title carry no zero padding, and the account name is put in brackets at the
    // end.
    EXPECT_EQ(CashFlowLedger::title(QStringLiteral("某公司"), start, end, Account::Bank),
              QStringLiteral("某公司2026-1-2 至 2026-1-14钱流明细帐(银行存款)"));
    EXPECT_EQ(CashFlowLedger::balanceCaption(Account::Cash), QStringLiteral("现金余额："));
    EXPECT_EQ(CashFlowLedger::balanceCaption(Account::Bank), QStringLiteral("银行存款余额："));
    // The print title takes no account and always reads as the cash ledger.
    EXPECT_EQ(CashFlowLedger::printTitle(QStringLiteral("某公司")), QStringLiteral("某公司现金流水帐"));
}
