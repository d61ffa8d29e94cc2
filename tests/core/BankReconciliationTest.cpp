/*
 * Covers bank statement import and reconciliation. It tests parsing the dates and amounts banks
 * print, finding the heading row and each column's role in a sheet, and reading lines while
 * checking the running balance. In the BankBooks fixture it imports CSV files, ticks statement
 * lines against ledger rows, and builds the reconciliation statement. Amounts are integer
 * hundredths, and fen() formats them with two decimals for comparison. Import stores lines in
 * customer_bank_statement, and a tick links a statement line id to customer_lsz_bank rows through
 * customer_bank_ticks. reconcile reads all three to list, as of a date, what each side has that
 * the other lacks.
 */
#include "bank/BankReconciliation.h"
#include "ReportFixture.h"
#include "auth/Rights.h"
#include "bank/BankStatementFile.h"
#include "basedata/staff/StaffService.h"
#include "import/SheetGrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

QString fen(qint64 amount) {
    return Money::fromFen(amount).toFixed();
}

// Year-first dates in several separators and forms are read, and any time part is dropped. An
// impossible date, a day-first date and plain text give no date.
TEST(BankStatementFile, ReadsTheDatesAndAmountsBanksWrite) {
    const std::pair<const char *, QDate> dates[] = {
        {"2026-01-05", {2026, 1, 5}},
        {"2026/1/5", {2026, 1, 5}},
        {"20260105", {2026, 1, 5}},
        {"2026-01-05 10:22:33", {2026, 1, 5}},
        {"2026年1月5日", {2026, 1, 5}},
        {"20260105102233", {2026, 1, 5}},
        {"2026.01.05", {2026, 1, 5}},
        {"2026-02-30", {}},
        {"05/01/2026", {}},
        {"合计", {}},
    };
    // value_or(QDate()) turns a refused date into an invalid QDate, so it compares equal to the
    // empty expected value.
    for (const auto &[text, date] : dates) {
        const std::optional<QDate> read = BankStatementFile::parseDate(QString::fromUtf8(text));
        EXPECT_EQ(read.value_or(QDate()), date) << text;
    }
    // Separators and the currency sign are dropped, parentheses mean negative, and empty or "--"
    // reads as zero. Trailing text makes the amount unreadable, which is std::nullopt rather than
    // zero.
    const std::pair<const char *, std::optional<qint64>> amounts[] = {
        {"1,234.50", 123450},
        {"-12.5", -1250},
        {"¥1,234.50", 123450},
        {"(12.50)", -1250},
        {"", 0},
        {"--", 0},
        {" 300 ", 30000},
        {"12a", std::nullopt},
    };
    for (const auto &[text, amount] : amounts)
        EXPECT_EQ(BankStatementFile::parseAmount(QString::fromUtf8(text)), amount) << text;
}

SheetGrid grid(const QList<QStringList> &rows) {
    SheetGrid g;
    for (const QStringList &row : rows)
        g.append(row);
    return g;
}

// Each line is formatted as date, serial, +in, -out, =balance, summary, so all three sheet layouts
// can be compared against the same two strings.
QStringList lines(const BankStatementFile::Read &read) {
    QStringList out;
    for (const StatementLine &l : read.lines)
        out << QStringLiteral("%1 %2 +%3 -%4 =%5 %6")
                   .arg(l.date.toString(Qt::ISODate), l.serial, fen(l.in), fen(l.out), fen(l.balance),
                        l.summary);
    return out;
}

// Three ways banks write amounts, under title lines; the newest line first in the second.
TEST(BankStatementFile, FindsTheHeadingBelowTheTitleAndReadsEveryAmountLayout) {
    // The heading sits at row 3 (0-based), below a title, an account line and a blank row. Debit
    // (借方) is read as money out and credit (贷方) as money in. The total row at the end produces no
    // line.
    const QList<QStringList> twoColumns = {
        {QStringLiteral("中国工商银行 对公账户明细")},
        {QStringLiteral("账号：6222 0000 1111"), QString(), QStringLiteral("期间：2026-01-01 至 2026-01-31")},
        {},
        {QStringLiteral("交易日期"), QStringLiteral("摘要"), QStringLiteral("对方户名"),
         QStringLiteral("借方发生额（支取）"), QStringLiteral("贷方发生额（元）"), QStringLiteral("余额"),
         QStringLiteral("流水号")},
        {QStringLiteral("2026/1/3"), QStringLiteral("货款"), QStringLiteral("甲公司"), QString(),
         QStringLiteral("1,500.00"), QStringLiteral("11,500.00"), QStringLiteral("A1")},
        {QStringLiteral("20260104"), QStringLiteral("电费"), QStringLiteral("供电局"),
         QStringLiteral("200.5"), QString(), QStringLiteral("11,299.50"), QStringLiteral("A2")},
        {QStringLiteral("合计"), QString(), QString(), QStringLiteral("200.50"), QStringLiteral("1,500.00")},
    };
    const StatementHeading found = StatementHeading::detect(grid(twoColumns));
    ASSERT_EQ(found.row, 3);
    EXPECT_EQ(found.columns.in, QStringLiteral("贷方发生额（元）"));
    EXPECT_EQ(found.columns.out, QStringLiteral("借方发生额（支取）"));
    EXPECT_EQ(found.columns.counterparty, QStringLiteral("对方户名"));
    const QStringList expected = {QStringLiteral("2026-01-03 A1 +1500.00 -0.00 =11500.00 货款"),
                                  QStringLiteral("2026-01-04 A2 +0.00 -200.50 =11299.50 电费")};
    EXPECT_EQ(lines(BankStatementFile::read(grid(twoColumns), found.columns)), expected);

    // One signed amount column: a negative amount is money out. The lines arrive newest first but
    // come back oldest first, matching the same expected list.
    const QList<QStringList> signedNewestFirst = {
        {QStringLiteral("记账日期"), QStringLiteral("用途"), QStringLiteral("交易金额"),
         QStringLiteral("账户余额"), QStringLiteral("交易流水号")},
        {QStringLiteral("2026-01-04 09:00:00"), QStringLiteral("电费"), QStringLiteral("-200.50"),
         QStringLiteral("11299.5"), QStringLiteral("A2")},
        {QStringLiteral("2026-01-03 15:10:00"), QStringLiteral("货款"), QStringLiteral("1500"),
         QStringLiteral("11500"), QStringLiteral("A1")},
    };
    const StatementHeading signedHeading = StatementHeading::detect(grid(signedNewestFirst));
    EXPECT_EQ(signedHeading.columns.amount, QStringLiteral("交易金额"));
    EXPECT_EQ(lines(BankStatementFile::read(grid(signedNewestFirst), signedHeading.columns)), expected);

    // The flag column decides the direction: 贷 gives money in and 借 gives money out, as the
    // expected lines show.
    const QList<QStringList> flagged = {
        {QStringLiteral("日期"), QStringLiteral("摘要"), QStringLiteral("金额"), QStringLiteral("借贷标志"),
         QStringLiteral("余额"), QStringLiteral("凭证号")},
        {QStringLiteral("2026-01-03"), QStringLiteral("货款"), QStringLiteral("1,500.00"),
         QStringLiteral("贷"), QStringLiteral("11,500.00"), QStringLiteral("A1")},
        {QStringLiteral("2026-01-04"), QStringLiteral("电费"), QStringLiteral("200.50"), QStringLiteral("借"),
         QStringLiteral("11,299.50"), QStringLiteral("A2")},
    };
    const StatementHeading flagHeading = StatementHeading::detect(grid(flagged));
    EXPECT_EQ(flagHeading.columns.flag, QStringLiteral("借贷标志"));
    EXPECT_EQ(lines(BankStatementFile::read(grid(flagged), flagHeading.columns)), expected);
}

TEST(BankStatementFile, RefusesABrokenRunningBalanceOrAnUnreadableCellNamingTheRow) {
    const QStringList heading = {QStringLiteral("交易日期"), QStringLiteral("收入"), QStringLiteral("支出"),
                                 QStringLiteral("余额")};
    const StatementColumns columns = StatementHeading::detect(grid({heading})).columns;
    // A title row and the heading are put in front, so the first data line is sheet row 3 in the
    // 1-based numbering the messages use.
    const auto read = [&](const QList<QStringList> &rows) {
        QList<QStringList> all = {{QStringLiteral("对账单")}, heading};
        all += rows;
        return BankStatementFile::read(grid(all), columns).message;
    };
    // The opening balance is 1100 − 100 = 1000. After 50 out, row 4 should show 1050.00, but it
    // shows 1060.00.
    EXPECT_EQ(
        read({{QStringLiteral("2026-01-03"), QStringLiteral("100"), QString(), QStringLiteral("1100")},
              {QStringLiteral("2026-01-04"), QString(), QStringLiteral("50"), QStringLiteral("1060")}}),
        BankStatementFile::BalanceBreakText.arg(4).arg(QStringLiteral("1050.00"), QStringLiteral("1060.00")));
    // "1O0" has a letter O in it, so the amount is unreadable.
    EXPECT_EQ(
        read({{QStringLiteral("2026-01-03"), QStringLiteral("1O0"), QString(), QStringLiteral("1100")}}),
        BankStatementFile::BadAmountText.arg(3).arg(QStringLiteral("1O0")));
    EXPECT_EQ(
        read({{QStringLiteral("2026-13-03"), QStringLiteral("100"), QString(), QStringLiteral("1100")}}),
        BankStatementFile::BadDateText.arg(3).arg(QStringLiteral("2026-13-03")));
    // A heading with no lines under it is an error of its own, not an empty success.
    EXPECT_EQ(read({}), BankStatementFile::NoLinesText);
}

class BankBooks : public test::ReportBooks {
protected:
    QTemporaryDir files;
    BankReconciliation bank{db};

    // Writes the rows joined by newlines as UTF-8 into the test's temporary folder and returns the
    // path.
    QString csv(const QString &name, const QStringList &rows) {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rows.join(QLatin1Char('\n')).toUtf8());
        return path;
    }
    // Returns the 帐款编号 key that ticks reference, taken from the row with hrfix=0 for that document
    // number.
    qint64 ledgerRow(const QString &number) {
        return db
            .scalar(QStringLiteral("SELECT 帐款编号 FROM customer_lsz_bank WHERE 单据编号=? AND hrfix=0"),
                    {number})
            .toLongLong();
    }
    qint64 lineOf(const QString &serial) {
        return db.scalar(QStringLiteral("SELECT id FROM customer_bank_statement WHERE serial=?"), {serial})
            .toLongLong();
    }
    // Lists each tick as "serial=document number", sorted, so whole sets of ticks can be compared.
    QStringList ticks() {
        QStringList out;
        for (const QVariantMap &row : db.rows(QStringLiteral(
                 "SELECT s.serial, b.单据编号 FROM customer_bank_ticks t JOIN customer_bank_statement s ON "
                 "s.id=t.statement_id "
                 "JOIN customer_lsz_bank b ON b.帐款编号=t.ledger_id ORDER BY s.serial, b.单据编号")))
            out << row.value(QStringLiteral("serial")).toString() + QLatin1Char('=') +
                       row.value(QStringLiteral("单据编号")).toString();
        return out;
    }
};

// The file has a title line and its columns in an unusual order. Passing a bank name with no
// template saves the detected columns under that name. The closing balance is the last line's
// 3,299.50.
TEST_F(BankBooks, ImportsAStatementOnceAndKeepsItsColumnsAsATemplate) {
    const QStringList rows = {
        QStringLiteral("某某银行对账单,,,,,"),
        QStringLiteral("付款金额,收款金额,交易日期,附言,账户余额,流水号"),
        QStringLiteral("\"\",\"1,500.00\",2026-01-03,货款,\"3,500.00\",A1"),
        QStringLiteral("200.5,,2026-01-04,电费,\"3,299.50\",A2"),
    };
    const BankReconciliation::Import first =
        bank.importFile(csv(QStringLiteral("a.csv"), rows), {}, QStringLiteral("某某银行"));
    ASSERT_TRUE(first.ok()) << first.message.toStdString();
    EXPECT_EQ(first.imported, 2);
    EXPECT_EQ(first.duplicates, 0);
    EXPECT_EQ(first.from, QDate(2026, 1, 3));
    EXPECT_EQ(first.to, QDate(2026, 1, 4));
    EXPECT_EQ(first.closingBalance, 329950);
    EXPECT_EQ(bank.templates(), QStringList{QStringLiteral("某某银行")});
    EXPECT_EQ(bank.templateNamed(QStringLiteral("某某银行")), first.columns);

    // The next file of that bank, one line already in: read with the template, the old line skipped.
    QStringList next = rows;
    // A3: 3,299.50 − 10 = 3,289.50, so the running balance holds and only A3 is new.
    next << QStringLiteral("10,,2026-01-05,手续费,\"3,289.50\",A3");
    const BankReconciliation::Import second =
        bank.importFile(csv(QStringLiteral("b.csv"), next), bank.templateNamed(QStringLiteral("某某银行")));
    ASSERT_TRUE(second.ok()) << second.message.toStdString();
    EXPECT_EQ(second.imported, 1);
    EXPECT_EQ(second.duplicates, 2);
    EXPECT_EQ(cols(QStringLiteral("customer_bank_statement"),
                   QStringLiteral("idate, serial, amount_in, amount_out, balance")),
              (QStringList{QStringLiteral("2026-01-03|A1|150000|0|350000"),
                           QStringLiteral("2026-01-04|A2|0|20050|329950"),
                           QStringLiteral("2026-01-05|A3|0|1000|328950")}));

    // A broken file adds nothing.
    next << QStringLiteral("1,,2026-01-06,手续费,\"3,200.00\",A4");
    // Rows are title 1, heading 2, then A1 to A4 as rows 3 to 6. A4 should leave 3,289.50 − 1 =
    // 3,288.50 but shows 3,200.00, so nothing is imported and the count stays 3.
    const BankReconciliation::Import broken = bank.importFile(csv(QStringLiteral("c.csv"), next));
    EXPECT_EQ(broken.message, BankStatementFile::BalanceBreakText.arg(6).arg(QStringLiteral("3288.50"),
                                                                             QStringLiteral("3200.00")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_bank_statement")).toInt(), 3);
}

// The ledger: two receipts of 500 on the 3rd (乙公司, 甲公司), a payment of 120 on the 4th, a reversed
// payment, a receipt of 70 on the 5th and a payment of 30 on the 1st, before the statement begins.
TEST_F(BankBooks, TicksAutomaticallyByAmountAndNearestDateAndReconcilesWhatIsLeft) {
    const QString other = addPartner(QStringLiteral("乙公司"));
    const PostingResult fromOther =
        money(Kind::Receipt, QDate(2026, 1, 3), QStringLiteral("500"), QStringLiteral("25"), other);
    const PostingResult fromFirst =
        money(Kind::Receipt, QDate(2026, 1, 3), QStringLiteral("500"), QStringLiteral("25"));
    const PostingResult paid =
        money(Kind::Payment, QDate(2026, 1, 4), QStringLiteral("120"), QStringLiteral("25"));
    reverse(money(Kind::Payment, QDate(2026, 1, 4), QStringLiteral("80"), QStringLiteral("25")));
    const PostingResult late =
        money(Kind::Receipt, QDate(2026, 1, 5), QStringLiteral("70"), QStringLiteral("25"));
    const PostingResult early =
        money(Kind::Payment, QDate(2026, 1, 1), QStringLiteral("30"), QStringLiteral("25"));

    // The bank, from 2000: 甲公司's 500 on the 3rd, a fee of 5 on the 4th, the 120 on the 5th, the 30 on the
    // 9th.
    const BankReconciliation::Import imported = bank.importFile(
        csv(QStringLiteral("s.csv"), {QStringLiteral("交易日期,摘要,对方户名,收入,支出,余额,流水号"),
                                      QStringLiteral("2026-01-03,货款,甲公司,500,,2500,B1"),
                                      QStringLiteral("2026-01-04,手续费,,,5,2495,B2"),
                                      QStringLiteral("2026-01-05,付款,甲公司,,120,2375,B3"),
                                      QStringLiteral("2026-01-09,付款,甲公司,,30,2345,B4")}));
    ASSERT_TRUE(imported.ok()) << imported.message.toStdString();

    // B1 pairs with the 甲公司 receipt and B3 with the 120 paid a day earlier. The fee B2 has no
    // ledger row, and B4 is eight days after the 30, beyond the default window. Left over are two
    // lines and three rows: the other receipt, the 70 and the 30. The reversed pair counts as
    // neither.
    const BankReconciliation::Matched matched = bank.autoMatch();
    ASSERT_TRUE(matched.ok());
    EXPECT_EQ(matched.matched, 2);
    EXPECT_EQ(matched.statementUnmatched, 2);
    EXPECT_EQ(matched.ledgerUnmatched, 3);
    // Both receipts are of that day: the one whose partner the bank names wins.
    EXPECT_EQ(ticks(),
              (QStringList{QStringLiteral("B1=") + fromFirst.number, QStringLiteral("B3=") + paid.number}));
    EXPECT_EQ(bank.autoMatch().matched, 0) << "one to one: nothing is ticked twice";

    // Adjusted ledger: 2920 − 5 − 30 = 2885. Adjusted statement: 2345 + 500 + 70 = 2915. The two
    // differ, so the statement does not balance.
    const BankReconciliation::Statement s = bank.reconcile(QDate(2026, 1, 9));
    // 2000 + 500 + 500 − 120 + 70 − 30; the reversed payment nets out.
    EXPECT_EQ(fen(s.ledgerBalance), QStringLiteral("2920.00"));
    EXPECT_EQ(fen(s.statementBalance), QStringLiteral("2345.00"));
    EXPECT_TRUE(s.bankReceivedNotBooked.empty());
    ASSERT_EQ(s.bankPaidNotBooked.size(), 2u);
    EXPECT_EQ(s.bankPaidNotBooked[0].number, QStringLiteral("B2"));
    EXPECT_EQ(fen(s.bankPaidNotBooked[1].amount), QStringLiteral("30.00"));
    ASSERT_EQ(s.bookedNotReceived.size(), 2u);
    EXPECT_EQ(s.bookedNotReceived[0].number, fromOther.number);
    EXPECT_EQ(s.bookedNotReceived[1].number, late.number);
    EXPECT_TRUE(s.bookedNotPaid.empty()) << "the 30 was booked before the statements begin";
    EXPECT_EQ(fen(s.adjustedLedger), QStringLiteral("2885.00"));
    EXPECT_EQ(fen(s.adjustedStatement), QStringLiteral("2915.00"));
    EXPECT_FALSE(s.balanced());

    // Eight days apart, the 30 pairs with the bank's line of the 9th; then the statement balances.
    EXPECT_EQ(bank.autoMatch(8).matched, 1);
    EXPECT_TRUE(ticks().contains(QStringLiteral("B4=") + early.number));
    const BankReconciliation::Statement after = bank.reconcile(QDate(2026, 1, 9));
    EXPECT_EQ(fen(after.adjustedLedger), QStringLiteral("2915.00"));
    EXPECT_TRUE(after.balanced());

    // On the 4th the bank had not yet paid the 120 or the 30: ticked later, both are still outstanding.
    const BankReconciliation::Statement fourth = bank.reconcile(QDate(2026, 1, 4));
    EXPECT_EQ(fen(fourth.ledgerBalance), QStringLiteral("2850.00"));
    EXPECT_EQ(fen(fourth.statementBalance), QStringLiteral("2495.00"));
    ASSERT_EQ(fourth.bookedNotPaid.size(), 2u);
    EXPECT_EQ(fourth.bookedNotPaid[0].number, early.number);
    EXPECT_EQ(fourth.bookedNotPaid[1].number, paid.number);
    EXPECT_TRUE(fourth.balanced());
}

// Receipts of 300, 200 and 50 on the same day are set against one statement line of 500. The
// chosen rows must sum to the line's amount: 300 + 50 = 350 is refused and nothing is stored.
TEST_F(BankBooks, TicksOneLineAgainstRowsThatAddUpAndAReversalUnticksIt) {
    const PostingResult a =
        money(Kind::Receipt, QDate(2026, 1, 3), QStringLiteral("300"), QStringLiteral("25"));
    const PostingResult b =
        money(Kind::Receipt, QDate(2026, 1, 3), QStringLiteral("200"), QStringLiteral("25"));
    const PostingResult c =
        money(Kind::Receipt, QDate(2026, 1, 3), QStringLiteral("50"), QStringLiteral("25"));
    ASSERT_TRUE(bank.importFile(csv(QStringLiteral("s.csv"), {QStringLiteral("日期,收入,支出,余额,流水号"),
                                                              QStringLiteral("2026-01-03,500,,2500,C1")}))
                    .ok());
    const qint64 line = lineOf(QStringLiteral("C1"));
    EXPECT_EQ(bank.tick(line, {ledgerRow(a.number), ledgerRow(c.number)}).message,
              BankReconciliation::NotBalancedText.arg(QStringLiteral("350.00"), QStringLiteral("500.00")));
    EXPECT_TRUE(ticks().isEmpty());
    ASSERT_TRUE(bank.tick(line, {ledgerRow(a.number), ledgerRow(b.number)}).ok());
    EXPECT_EQ(ticks().size(), 2);
    // A line that is already ticked takes no more rows until it is unticked. Re-ticking in the
    // other order works, so the order of rows does not matter.
    EXPECT_EQ(bank.tick(line, {ledgerRow(c.number)}).message, BankReconciliation::AlreadyTickedText);
    ASSERT_TRUE(bank.untick(line).ok());
    EXPECT_TRUE(ticks().isEmpty());
    ASSERT_TRUE(bank.tick(line, {ledgerRow(b.number), ledgerRow(a.number)}).ok());

    // Only the 50 is left unticked; the 300 and 200 now belong to the line.
    std::vector<BankReconciliation::LedgerRow> rows =
        bank.ledgerRows({}, {}, BankReconciliation::Show::Unticked);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].number, c.number);

    // Reversing one ticked row drops the line's whole tick, including the row that was not
    // reversed.
    reverse(b);
    EXPECT_TRUE(ticks().isEmpty()) << "the line's whole tick goes with the reversed row";
    rows = bank.ledgerRows({}, {});
    ASSERT_EQ(rows.size(), 2u) << "the reversed row and its reversal are never offered";
    EXPECT_EQ(bank.tick(line, {ledgerRow(b.number)}).message, BankReconciliation::GoneText);

    // The 300 and 50 still sum to 350, not 500, so the line stays unticked and is the only
    // unticked statement row.
    ASSERT_TRUE(bank.tick(line, {ledgerRow(a.number), ledgerRow(c.number)}).ok() == false);
    EXPECT_EQ(bank.statementRows({}, {}, BankReconciliation::Show::Unticked).size(), 1u);
}

// The bank reconciliation right works like the other right columns. Admin holds it without a row,
// a new member with an empty rights row lacks it, and setRight grants it alone without also
// granting Reports.
TEST_F(BankBooks, TheRightIsGrantedLikeTheOthersAndHeldByTheSuperUser) {
    const QString right = QString::fromUtf8(Rights::BankReconciliation);
    EXPECT_TRUE(Rights::has(db, QStringLiteral("admin"), right));
    db.exec(QStringLiteral(
        "INSERT INTO customer_members (职员姓名, 职员编号, pro) VALUES ('王芳', '00013', 'member')"));
    db.exec(QStringLiteral("INSERT INTO customer_qx (xh) VALUES ('00013')"));
    EXPECT_FALSE(Rights::has(db, QStringLiteral("00013"), right));
    StaffService staff(db);
    EXPECT_TRUE(StaffService::tickableRights().contains(right));
    ASSERT_TRUE(staff.setRight(QStringLiteral("00013"), right, true).ok());
    EXPECT_TRUE(Rights::has(db, QStringLiteral("00013"), right));
    EXPECT_TRUE(staff.grantedRights(QStringLiteral("00013")).contains(right));
    EXPECT_FALSE(Rights::has(db, QStringLiteral("00013"), QString::fromUtf8(Rights::Reports)));
}

} // namespace
