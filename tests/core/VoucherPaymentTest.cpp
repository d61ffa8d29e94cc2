/*
 * Posts a payment voucher paid partly in cash and partly through the bank, then checks every table
 * and setting it writes. The fixture puts the books into use with 1000.00 cash and 2000.00 bank
 * and opens a payable of 1000 to the partner. Each payment line therefore debits the partner and
 * lifts its negative balance toward zero. Amounts are stored scaled by 100 throughout, so 300
 * becomes 30000 and 40.50 becomes 4050. The last test makes each statement fail in turn and
 * expects the books untouched until the posting completes.
 */
#include "VoucherFixture.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

const QDate Today = test::VoucherToday;

class VoucherPayment : public test::VoucherBooks {
protected:
    // Every question is answered yes.
    PostingService service{db, clerk, [](const QStringList &) { return true; }};

    void SetUp() override {
        VoucherBooks::SetUp();
        settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("yecash"), QStringLiteral("1000.00"));
        settings.setValue(QStringLiteral("bankmoney"), QStringLiteral("2000.00"));
        // A payable of 1000: J = 0, D = 1000.
        db.exec(QStringLiteral("INSERT INTO customer_lsz_wlfx(idate, djno, zy, j, d, ye, wldwid) "
                               "VALUES('2025-12-01', 'SK1', 'x', 0, 100000, -100000, ?)"),
                {partnerId});
    }

    // Builds a payment of 300 in cash (subject 24) and 40.50 through the bank (subject 25) to the
    // fixture's partner.
    Voucher payment() const {
        Voucher v;
        v.kind = VoucherKind::Id::Payment;
        v.date = Today;
        v.number = QStringLiteral("FK20260105001");
        v.partnerId = partnerId;
        v.partnerName = QStringLiteral("甲公司");
        v.handler = QStringLiteral("002-张三");
        v.note = QStringLiteral("一月货款");
        v.lines = {{QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("300"), {}, {}},
                   {QStringLiteral("25"), QStringLiteral("银行存款"), QStringLiteral("40.50"), {}, {}}};
        return v;
    }
};

} // namespace

TEST_F(VoucherPayment, CashAndBankPaymentDebitsThePartnerAndLowersBothAccounts) {
    const PostingResult result = service.post(payment());
    ASSERT_TRUE(result.posted()) << result.message.toStdString();
    // The summary names only the first line's 300, not the 340.50 total.
    const QString summary = QStringLiteral("付给【甲公司】300元");

    const auto header = db.rows(QStringLiteral("SELECT * FROM customer_lc"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header.at(0).value(QStringLiteral("单据类型")).toString(), QStringLiteral("付款单"));
    EXPECT_EQ(header.at(0).value(QStringLiteral("说明")).toString(), summary);
    // d_data holds each line as name↑amount↑note↓ with the amount exactly as typed, and d_id lists
    // the subject ids, each followed by |.
    EXPECT_EQ(header.at(0).value(QStringLiteral("d_data")).toString(),
              QStringLiteral("现金↑300↑↓银行存款↑40.50↑↓"));
    EXPECT_EQ(header.at(0).value(QStringLiteral("d_id")).toString(), QStringLiteral("24|25|"));
    EXPECT_EQ(header.at(0).value(QStringLiteral("d_wldwid")).toString(), partnerId);

    const auto partner = db.rows(QStringLiteral("SELECT * FROM customer_lsz_wlfx WHERE djno=? ORDER BY 编号"),
                                 {QStringLiteral("FK20260105001")});
    ASSERT_EQ(partner.size(), 2u);
    const QString zy[] = {QStringLiteral("【现金】付给【甲公司】款300元:002-张三"),
                          QStringLiteral("【银行存款】付给【甲公司】款40.50元:002-张三")};
    // Debits of 30000 and 4050 lift the balance from -100000 to -70000 and then to -65950; only
    // the voucher's first partner row carries showdate.
    const qint64 j[] = {30000, 4050}, ye[] = {-70000, -65950};
    const QString showdate[] = {QStringLiteral("2026-01-05"), QString()};
    for (size_t i = 0; i < 2; ++i) {
        const QVariantMap &r = partner.at(i);
        EXPECT_EQ(r.value(QStringLiteral("zy")).toString(), zy[i]);
        EXPECT_EQ(r.value(QStringLiteral("j")).toLongLong(), j[i]);
        EXPECT_EQ(r.value(QStringLiteral("d")).toLongLong(), 0);
        EXPECT_EQ(r.value(QStringLiteral("ye")).toLongLong(), ye[i]);
        EXPECT_EQ(r.value(QStringLiteral("showdate")).toString(), showdate[i]);
        EXPECT_EQ(r.value(QStringLiteral("wldwid")).toString(), partnerId);
    }
    // jsum 34050 is the two debits added together, and dsum keeps the 100000 from the fixture's
    // payable.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT jsum || '/' || dsum FROM customer_wldw WHERE id=?"), {partnerId})
            .toString(),
        QStringLiteral("34050/100000"));

    // The running figure of the total ledger starts at the cash balance and adds each line.
    const auto total = db.rows(QStringLiteral("SELECT * FROM customer_lsz_total ORDER BY 帐款编号"));
    ASSERT_EQ(total.size(), 2u);
    const QString account[] = {QStringLiteral("现金"), QStringLiteral("银行存款")};
    // 100000 + 30000 = 130000, then + 4050 = 134050; realje holds the voucher total 34050 on both
    // rows.
    const qint64 running[] = {130000, 134050};
    for (size_t i = 0; i < 2; ++i) {
        const QVariantMap &r = total.at(i);
        EXPECT_EQ(r.value(QStringLiteral("收支种类")).toString(), account[i]);
        EXPECT_EQ(r.value(QStringLiteral("类别")).toString(), account[i]);
        EXPECT_EQ(r.value(QStringLiteral("金额")).toLongLong(), j[i]);
        EXPECT_EQ(r.value(QStringLiteral("余额")).toLongLong(), running[i]);
        EXPECT_EQ(r.value(QStringLiteral("realje")).toLongLong(), 34050);
        EXPECT_EQ(r.value(QStringLiteral("yfys")).toString(), QStringLiteral("ys"));
        EXPECT_EQ(r.value(QStringLiteral("摘要")).toString(), summary);
        EXPECT_EQ(r.value(QStringLiteral("kmid")).toString(), QStringLiteral("-"));
    }

    // Each money ledger gets one row with a negative amount, and its balance and key drop by that
    // amount: cash 1000.00 - 300 = 700.00 (70000), bank 2000.00 - 40.50 = 1959.50 (195950).
    const struct {
        QString table, account, key, keyValue;
        qint64 amount, balance;
    } accounts[] = {
        {QStringLiteral("customer_lsz_xj"), QStringLiteral("现金"), QStringLiteral("yecash"),
         QStringLiteral("700.00"), -30000, 70000},
        {QStringLiteral("customer_lsz_bank"), QStringLiteral("银行存款"), QStringLiteral("bankmoney"),
         QStringLiteral("1959.50"), -4050, 195950},
    };
    for (const auto &a : accounts) {
        const auto rows = db.rows(QStringLiteral("SELECT * FROM %1").arg(a.table));
        ASSERT_EQ(rows.size(), 1u) << a.table.toStdString();
        const QVariantMap &r = rows.at(0);
        EXPECT_EQ(r.value(QStringLiteral("客户名称")).toString(), QStringLiteral("甲公司"));
        EXPECT_EQ(r.value(QStringLiteral("收支种类")).toString(), QStringLiteral("付款单"));
        EXPECT_EQ(r.value(QStringLiteral("类别")).toString(), a.account);
        EXPECT_EQ(r.value(QStringLiteral("金额")).toLongLong(), a.amount);
        EXPECT_EQ(r.value(QStringLiteral("realje")).toLongLong(), a.amount);
        EXPECT_EQ(r.value(QStringLiteral("余额")).toLongLong(), a.balance);
        EXPECT_EQ(r.value(QStringLiteral("yfys")).toString(), QStringLiteral("ys"));
        EXPECT_EQ(r.value(QStringLiteral("摘要")).toString(), summary);
        EXPECT_EQ(r.value(QStringLiteral("备注")).toString(), QStringLiteral("一月货款"));
        EXPECT_EQ(r.value(QStringLiteral("单据编号")).toString(), QStringLiteral("FK20260105001"));
        EXPECT_EQ(settings.value(a.key), a.keyValue);
    }
}

TEST_F(VoucherPayment, PaymentLargerThanTheCashBalanceLeavesItNegative) {
    // Cash starts at 100.00 and only the 300 cash line is kept, so the payment is not refused for
    // the shortfall: the key goes to -200.00, the ledger balance to -20000, and the bank key is
    // untouched.
    settings.setValue(QStringLiteral("yecash"), QStringLiteral("100.00"));
    Voucher v = payment();
    v.lines.removeLast();
    ASSERT_TRUE(service.post(v).posted());
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("-200.00"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 余额 FROM customer_lsz_xj")).toLongLong(), -20000);
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("2000.00"));
}

TEST_F(VoucherPayment, MessagesNameThePayee) {
    Voucher v = payment();
    // With the partner removed, the payment is refused with the payee message and books() is
    // unchanged.
    v.partnerId.clear();
    const QString before = books();
    const PostingResult result = service.post(v);
    EXPECT_TRUE(result.refused());
    EXPECT_EQ(result.message, QStringLiteral("收款单位不能为空"));
    EXPECT_EQ(books(), before);
    // The message for a bad amount cell depends on the kind: payments and receipts get different
    // texts.
    EXPECT_EQ(PostingService::amountCellText(VoucherKind::Id::Payment), QStringLiteral("金额格式不正确"));
    EXPECT_EQ(PostingService::amountCellText(VoucherKind::Id::Receipt),
              QStringLiteral("单价或金额格式不正确"));
}

TEST_F(VoucherPayment, AFailingStatementLeavesTheBooksAsTheyWere) {
    const QString before = books();
    int failures = 0;
    // Each pass arms db.failAfter(n), posts, and resets it to 0 before the checks run; the loop
    // stops at the first n at which the posting completes.
    for (int n = 1; n < 200; ++n) {
        db.failAfter(n);
        const PostingResult result = service.post(payment());
        db.failAfter(0);
        if (result.posted())
            break;
        ++failures;
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("injected failure"))) << n;
        ASSERT_EQ(books(), before) << "statement " << n;
    }
    // The failing passes must number at least 14, and the keys must show the payment applied
    // exactly once: 700.00 and 1959.50.
    EXPECT_GE(failures, 14);
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("700.00"));
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("1959.50"));
}
