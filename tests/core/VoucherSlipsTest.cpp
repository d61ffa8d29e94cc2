/*
 * Checks PostingService::post for income slips, cash expenses and partner expenses: which rows it
 * writes to the register, partner ledger, totals and cash or bank ledgers, how the balances move,
 * when it asks the confirmation callback, and how it refuses bad input. SetUp starts cash at
 * 1000.00 and bank at 2000.00 and gives the partner a balance of 15000 fen. The callback stores
 * every question in asked and returns answer, so one test can decline a posting, check that
 * nothing changed, and then accept the same voucher.
 */
#include "VoucherFixture.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

const QDate Today = test::VoucherToday;

class VoucherSlips : public test::VoucherBooks {
protected:
    QList<QStringList> asked;
    bool answer = true;
    // Each question the posting asks is recorded as a list of lines before answer is returned.
    PostingService service{db, clerk, [this](const QStringList &lines) {
                               asked.append(lines);
                               return answer;
                           }};

    void SetUp() override {
        VoucherBooks::SetUp();
        inUse(QStringLiteral("1000.00"), QStringLiteral("2000.00"));
        // The partner owes 150 before every slip: J = 200, D = 50.
        db.exec(QStringLiteral("INSERT INTO customer_lsz_wlfx(idate, djno, zy, j, d, ye, wldwid) "
                               "VALUES('2025-12-01', 'SK1', 'x', 20000, 5000, 15000, ?)"),
                {partnerId});
    }

    // A cash expense gets neither a partner id nor a partner name. The settlement account id comes
    // from accountId, and the settled amount is kept as the text typed in.
    Voucher slip(VoucherKind::Id kind, const QString &account, const QString &settled) const {
        Voucher v;
        v.kind = kind;
        v.date = Today;
        v.number = VoucherKind::of(kind).prefix + QStringLiteral("20260105001");
        v.partnerId = kind == VoucherKind::Id::CashExpense ? QString() : partnerId;
        v.partnerName = kind == VoucherKind::Id::CashExpense ? QString() : QStringLiteral("甲公司");
        v.handler = QStringLiteral("002-张三");
        v.note = QStringLiteral("说明");
        v.settlementAccount = account;
        v.settlementAccountId = accountId(account);
        v.settlementAmountText = settled;
        return v;
    }
    // Includes the seeded row, so the starting value is 20000 - 5000 = 15000.
    QString partnerBalance() {
        return db
            .scalar(QStringLiteral("SELECT sum(j) - sum(d) FROM customer_lsz_wlfx WHERE wldwid=?"),
                    {partnerId})
            .toString();
    }
};

} // namespace

// What another program deleted after the window was filled in: the posting names it and writes nothing.
TEST_F(VoucherSlips, APartnerOrCategoryDeletedMeanwhileIsNamedAndNothingIsWritten) {
    // Category 41 belongs to the second line, so CategoryGoneText names position 2.
    Voucher v = slip(VoucherKind::Id::IncomeSlip, QStringLiteral("现金"), QStringLiteral("500.00"));
    v.lines = {line(QStringLiteral("40"), QStringLiteral("租金收入"), QStringLiteral("300")),
               line(QStringLiteral("41"), QStringLiteral("利息收入"), QStringLiteral("200"))};
    db.exec(QStringLiteral("DELETE FROM customer_kjkm WHERE id=41"));
    const qint64 vouchers = db.scalar(QStringLiteral("SELECT count(*) FROM customer_lc")).toLongLong();
    EXPECT_EQ(service.post(v).message, PostingService::CategoryGoneText.arg(2));
    // With the partner deleted as well, the partner message comes back instead of the category
    // one, so the partner is checked first.
    db.exec(QStringLiteral("DELETE FROM customer_wldw WHERE id=?"), {partnerId});
    EXPECT_EQ(service.post(v).message, PostingService::PartnerGoneText.arg(QStringLiteral("甲公司")));
    // Neither refusal adds a register row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lc")).toLongLong(), vouchers);
}

TEST_F(VoucherSlips, IncomeReceivedInFullLeavesThePartnerWhereItWas) {
    Voucher v = slip(VoucherKind::Id::IncomeSlip, QStringLiteral("现金"), QStringLiteral("500.00"));
    v.lines = {
        line(QStringLiteral("40"), QStringLiteral("租金收入"), QStringLiteral("300")),
        line(QStringLiteral("41"), QStringLiteral("利息收入"), QStringLiteral("200"), QStringLiteral("备"))};
    const PostingResult result = service.post(v);
    ASSERT_TRUE(result.posted()) << result.message.toStdString();
    // The settled 500.00 matches the 300 + 200 total, so no question is asked.
    EXPECT_TRUE(asked.isEmpty());
    const QString summary = QStringLiteral("【租金收入】等收入共500元");

    EXPECT_EQ(
        cols(QStringLiteral("customer_lc"), QStringLiteral("单据类型,说明,d_data,d_id,d_je,d_zh,d_wldwid")),
        QStringList{QStringLiteral("收入单|") + summary +
                    QStringLiteral("|租金收入↑300↑↓利息收入↑200↑备↓|40|41||50000|现金|") + partnerId});
    // Each income line debits the partner (15000 + 30000 = 45000, then + 20000 = 65000), and the
    // cash received credits 50000, bringing the balance back to 15000. Only the first row shows
    // the date.
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_wlfx"), QStringLiteral("zy,j,d,ye,showdate"),
                   QStringLiteral("WHERE djno='QT20260105001'")),
              (QStringList{QStringLiteral("收入：租金收入|30000|0|45000|2026-01-05"),
                           QStringLiteral("收入：利息收入|20000|0|65000|"),
                           QStringLiteral("收款：现金|0|50000|15000|")}));
    // The balance runs on from the cash balance of 100000 fen (100000 + 30000 = 130000, then
    // 150000), and every row holds the slip total of 50000 as realje.
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_total"),
                   QStringLiteral("客户名称,收支种类,金额,余额,类别,realje,yfys,摘要,softcraft,kmid")),
              (QStringList{QStringLiteral("甲公司|租金收入|30000|130000|现金|50000|ys|") + summary +
                               QStringLiteral("|no|40"),
                           QStringLiteral("甲公司|利息收入|20000|150000|现金|50000|ys|") + summary +
                               QStringLiteral("|no|41")}));
    // A single cash row covers the whole settlement and raises cash to 150000.
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_xj"),
                   QStringLiteral("客户名称,收支种类,金额,余额,类别,realje,yfys,softcraft")),
              QStringList{QStringLiteral("甲公司|收入单|50000|150000|现金|50000|yf|no")});
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1500.00"));
    // jsum = 20000 + 30000 + 20000 = 70000 and dsum = 5000 + 50000 = 55000.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT jsum || '/' || dsum FROM customer_wldw WHERE id=?"), {partnerId})
            .toString(),
        QStringLiteral("70000/55000"));
}

TEST_F(VoucherSlips, IncomeReceivedNothingAsksInRedAndStillWritesTheCashRow) {
    Voucher v = slip(VoucherKind::Id::IncomeSlip, QStringLiteral("现金"), QStringLiteral("0"));
    v.lines = {line(QStringLiteral("40"), QStringLiteral("租金收入"), QStringLiteral("300")),
               line(QStringLiteral("41"), QStringLiteral("利息收入"), QStringLiteral("200.5"))};
    EXPECT_EQ(v.summary(), QStringLiteral("【租金收入】等收入共500.5元"));

    // Declining the red question must leave the books untouched and report declined rather than a
    // refusal.
    answer = false;
    const QString before = books();
    EXPECT_TRUE(service.post(v).declined);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(PostingService::isRedQuestion(asked.first()));
    EXPECT_EQ(asked.first().first(), QStringLiteral("收款金额与合计金额不相符，是否继续过帐？"));
    EXPECT_EQ(books(), before);

    answer = true;
    // Once accepted, a cash row of 0 is still written and cash stays at 1000.00, while the partner
    // owes the full 500.5 on top of 150: 15000 + 50050 = 65050.
    ASSERT_TRUE(service.post(v).posted());
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_xj"), QStringLiteral("金额,余额")),
              QStringList{QStringLiteral("0|100000")});
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1000.00"));
    EXPECT_EQ(partnerBalance(), QStringLiteral("65050"));
}

// Settling through 工商银行 writes no cash or bank row and changes neither balance. Each slip adds one
// total row and two partner rows, which with the seeded row makes five.
TEST_F(VoucherSlips, SettlementOnASubAccountMovesNoBalance) {
    for (const VoucherKind::Id kind : {VoucherKind::Id::IncomeSlip, VoucherKind::Id::PartnerExpense}) {
        Voucher v = slip(kind, QStringLiteral("工商银行"), QStringLiteral("100"));
        v.lines = {line(QStringLiteral("40"), QStringLiteral("科目"), QStringLiteral("100"))};
        ASSERT_TRUE(service.post(v).posted());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_total")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_wlfx")).toInt(), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_xj")).toInt() +
                  db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_bank")).toInt(),
              0);
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1000.00"));
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("2000.00"));
}

TEST_F(VoucherSlips, CashExpenseLowersCashLineByLine) {
    // Cash starts at 100.00 and no bank money is in use for this test.
    inUse(QStringLiteral("100.00"), QStringLiteral("0.00"));
    Voucher v = slip(VoucherKind::Id::CashExpense, QString(), QString());
    v.lines = {line(QStringLiteral("50"), QStringLiteral("办公费"), QStringLiteral("30")),
               line(QStringLiteral("51"), QStringLiteral("差旅费"), QStringLiteral("20"))};
    ASSERT_TRUE(service.post(v).posted());
    // This summary shows two decimals (50.00), while the income slip's shows the amount as
    // entered.
    const QString summary = QStringLiteral("现金付【办公费】等费用共50.00元");

    EXPECT_EQ(cols(QStringLiteral("customer_lc"), QStringLiteral("单据类型,说明,d_ghdw,d_wldwid,d_id")),
              QStringList{QStringLiteral("现金支出|") + summary + QStringLiteral("||∅|50|51|")});
    // The running balance goes 10000 - 3000 = 7000, then - 2000 = 5000, and realje holds the whole
    // expense as -5000.
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_total"),
                   QStringLiteral("客户名称,收支种类,金额,余额,类别,realje,softcraft,kmid")),
              (QStringList{QStringLiteral("---|办公费|3000|7000|现金|-5000|yes|50"),
                           QStringLiteral("---|差旅费|2000|5000|现金|-5000|yes|51")}));
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_xj"),
                   QStringLiteral("客户名称,收支种类,金额,余额,类别,realje,yfys,摘要,softcraft")),
              QStringList{QStringLiteral("-|现金支出|-5000|5000|现金|-5000|∅|") + summary +
                          QStringLiteral("|yes")});
    // Cash drops by the 50 total to 50.00, and a cash expense writes no partner ledger rows.
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("50.00"));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_wlfx WHERE djno=?"), {v.number}).toInt(),
        0);
}

TEST_F(VoucherSlips, PartnerExpensePaidInPartFromTheBank) {
    Voucher v = slip(VoucherKind::Id::PartnerExpense, QStringLiteral("银行存款"), QStringLiteral("500"));
    v.lines = {line(QStringLiteral("50"), QStringLiteral("运费"), QStringLiteral("800"))};
    v.summaryText = QStringLiteral("一月运费");
    ASSERT_TRUE(service.post(v).posted());
    // The 500 paid differs from the 800 owed, so the expense mismatch question is asked once;
    // answer is still true, so the posting goes ahead.
    EXPECT_EQ(asked, QList<QStringList>{PostingService::ExpenseMismatchQuestion});

    // summaryText replaces the generated summary, both in 说明 and in d_zy.
    EXPECT_EQ(cols(QStringLiteral("customer_lc"), QStringLiteral("单据类型,说明,d_zy,d_je,d_zh")),
              QStringList{QStringLiteral("往来支出|一月运费|一月运费|50000|银行存款")});
    // The expense credits 80000, taking the partner from 15000 to -65000, and the 50000 paid
    // debits it back up to -15000.
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_wlfx"), QStringLiteral("zy,j,d,ye"),
                   QStringLiteral("WHERE djno='YF20260105001'")),
              (QStringList{QStringLiteral("往来支出：运费|0|80000|-65000"),
                           QStringLiteral("付款：银行存款|50000|0|-15000")}));
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_total"), QStringLiteral("金额,余额,类别,realje,kmid")),
              QStringList{QStringLiteral("80000|20000|银行存款|-80000|50")});
    // The bank row takes out only the 50000 actually paid, leaving 150000, while realje holds the
    // full -80000.
    EXPECT_EQ(
        cols(QStringLiteral("customer_lsz_bank"), QStringLiteral("收支种类,金额,余额,realje,yfys,摘要")),
        QStringList{QStringLiteral("往来支出|-50000|150000|-80000|ys|一月运费")});
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("1500.00"));
    EXPECT_EQ(partnerBalance(), QStringLiteral("-15000"));
}

TEST_F(VoucherSlips, SlipRefusalsUseTheirOwnWords) {
    Voucher v = slip(VoucherKind::Id::PartnerExpense, QStringLiteral("现金"), QStringLiteral("5"));
    v.lines = {line(QStringLiteral("50"), QStringLiteral("运费"), QStringLiteral("5")),
               line(QStringLiteral("51"), QStringLiteral("杂费"), QStringLiteral("x"))};
    v.lines[1].gridLine = 4;
    // The error names the line's gridLine, 4, not its index in the list.
    EXPECT_EQ(service.post(v).message, QStringLiteral("第4行的金额输入错误。"));
    v.partnerId.clear();
    EXPECT_EQ(service.post(v).message, QStringLiteral("收费单位不能为空"));
    v.lines[1].amountText = QStringLiteral("1");
    v.partnerId = partnerId;
    // With the partner and lines valid again, a settled amount that does not parse is refused with
    // Money's own message.
    v.settlementAmountText = QStringLiteral("1.2.3");
    EXPECT_EQ(service.post(v).message, Money::InvalidText);
    // None of the three refusals wrote a register row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lc")).toInt(), 0);
}
