/*
 * Checks PostingService::reverse. Each voucher is posted, loaded back through VoucherStore the way
 * the register shows it, and then reversed. The tests look at the compensating rows (hrfix=1) and
 * the hr marks that the reversal leaves in the register, partner ledger, totals and cash or bank
 * ledgers, and check that cash, bank and partner balances go back to their values before the
 * posting. SetUp starts the books with cash at 1000.00 and bank at 2000.00, as the yecash and
 * bankmoney checks show, and adds one partner row, so every reversal has to bring the partner
 * balance back to 30000 fen. Other tests cover refusals, whether the books stay untouched when any
 * statement fails, and vouchers that can never be reversed.
 */
#include "VoucherFixture.h"
#include "vouchers/VoucherStore.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using Kind = VoucherKind::Id;
const QDate Today = test::VoucherToday;

class VoucherReversal : public test::VoucherBooks {
protected:
    // The confirmation callback always answers yes, so no posting or reversal stops at a question.
    PostingService service{db, clerk, [](const QStringList &) { return true; }};

    void SetUp() override {
        VoucherBooks::SetUp();
        inUse(QStringLiteral("1000.00"), QStringLiteral("2000.00"));
        // J = 500, D = 200 before every voucher.
        db.exec(QStringLiteral("INSERT INTO customer_lsz_wlfx(idate, djno, zy, j, d, ye, wldwid) "
                               "VALUES('2025-12-01', 'SK1', 'x', 50000, 20000, 30000, ?)"),
                {partnerId});
    }

    // The number is the kind's prefix followed by a fixed date and sequence, which the delete step
    // in EveryKindRestoresItsBalances matches on. A partner is set only for kinds that have one,
    // and an empty account gives the settlement account id that accountId returns for an empty
    // name.
    Voucher voucher(Kind kind, const QList<VoucherLine> &lines, const QString &account = QString(),
                    const QString &settled = QString()) const {
        Voucher v;
        v.kind = kind;
        v.date = Today;
        v.number = VoucherKind::of(kind).prefix + QStringLiteral("20260105001");
        if (VoucherKind::of(kind).hasPartner()) {
            v.partnerId = partnerId;
            v.partnerName = QStringLiteral("甲公司");
        }
        v.handler = QStringLiteral("002-张三");
        v.settlementAccount = account;
        v.settlementAccountId = accountId(account);
        v.settlementAmountText = settled;
        v.lines = lines;
        return v;
    }
    // Posts, then reverses the voucher as its window shows it when opened from the register.
    PostingResult postAndReverse(const Voucher &v) {
        // The EXPECTs record a failure without returning early. The reversal gets stored->voucher,
        // the voucher as loaded, rather than v, so it works from what the books hold.
        const PostingResult posted = service.post(v);
        EXPECT_TRUE(posted.posted()) << posted.message.toStdString();
        const std::optional<StoredVoucher> stored = VoucherStore::loadPosted(db, posted.registerId);
        EXPECT_TRUE(stored && VoucherStore::mayReverse(db, *stored));
        return service.reverse(posted.registerId, stored->voucher);
    }
    // Adds up every partner row, including the seeded one, so before any voucher the result is
    // 50000 - 20000 = 30000.
    QString partnerBalance() {
        return db
            .scalar(QStringLiteral("SELECT sum(j) - sum(d) FROM customer_lsz_wlfx WHERE wldwid=?"),
                    {partnerId})
            .toString();
    }
    // Only the reversal's own rows carry hrfix=1. Joining them with '/' lets a result of several
    // rows be compared as a single string.
    QString compensating(const QString &table, const QString &columns) {
        return cols(table, columns, QStringLiteral("WHERE hrfix=1")).join(QLatin1Char('/'));
    }
};

} // namespace

TEST_F(VoucherReversal, ReceiptIsUndoneRowByRow) {
    const Voucher v =
        voucher(Kind::Receipt, {line(QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("100"))});
    const PostingResult result = postAndReverse(v);
    ASSERT_TRUE(result.posted()) << result.message.toStdString();
    // The reversal summary combines a fixed prefix, the voucher date, its number and the kind's
    // caption.
    const QString r = QStringLiteral("红字冲销2026/01/05 SK20260105001收款单");

    // The original register row is marked hr=1, hrfix=0, and the reversal row is marked hr=0,
    // hrfix=1. The reversal row keeps the same line data, ids, partner and clerk.
    EXPECT_EQ(cols(QStringLiteral("customer_lc"), QStringLiteral("说明,hr,hrfix,d_data,d_id,d_wldwid,typer")),
              (QStringList{QStringLiteral("收到【甲公司】款100元|1|0|现金↑100↑↓|24||") + partnerId +
                               QStringLiteral("|001-管理员"),
                           r + QStringLiteral("|0|1|现金↑100↑↓|24||") + partnerId +
                               QStringLiteral("|001-管理员")}));
    // The receipt credits the partner with 10000, taking the balance from 30000 down to 20000. The
    // reversal debits 10000 to bring it back to 30000, and both rows are marked hr=1.
    EXPECT_EQ(
        cols(QStringLiteral("customer_lsz_wlfx"), QStringLiteral("zy,j,d,ye,showdate,hr"),
             QStringLiteral("WHERE djno=?"), {v.number}),
        (QStringList{QStringLiteral("【现金】收到【甲公司】款100元:002-张三|0|10000|20000|2026-01-05|1"),
                     r + QStringLiteral("|10000|0|30000|2026-01-05|1")}));
    EXPECT_EQ(compensating(QStringLiteral("customer_lsz_total"), QStringLiteral("金额,余额,realje,摘要,hr")),
              QStringLiteral("10000|100000|10000|") + r + QStringLiteral("|0"));
    // The compensating cash row takes the 10000 out again and adds a suffix to the summary.
    EXPECT_EQ(compensating(QStringLiteral("customer_lsz_xj"), QStringLiteral("金额,余额,realje,摘要,yfys")),
              QStringLiteral("-10000|100000|10000|") + r + QStringLiteral(" 现金补充|ys"));
    // Exactly one cash row carries hr=1.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_xj WHERE hr=1")).toInt(), 1);
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1000.00"));
    EXPECT_EQ(partnerBalance(), QStringLiteral("30000"));
    // The cached sums keep the posting's values until the partner's next posting.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT jsum || '/' || dsum FROM customer_wldw WHERE id=?"), {partnerId})
            .toString(),
        QStringLiteral("50000/30000"));

    // Id 1 and the reversal's own register id both refuse another reversal.
    for (const qint64 id : {qint64(1), result.registerId})
        EXPECT_FALSE(VoucherStore::mayReverse(db, *VoucherStore::loadPosted(db, id)));
}

// For each kind, the compensating rows are compared field by field and every balance has to come
// back to its value before the posting.
TEST_F(VoucherReversal, EveryKindRestoresItsBalances) {
    const struct {
        Voucher v;
        QString totals; // compensating total rows: 金额|余额|realje
        QString money;  // compensating money rows: 金额|余额|realje|摘要 suffix
        QString moneyTable;
        QString partner; // compensating partner rows: j|d
    } cases[] = {
        {voucher(Kind::Payment, {line(QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("300"))}),
         QStringLiteral("30000|40000|30000"), QStringLiteral("30000|100000|-30000"),
         QStringLiteral("customer_lsz_xj"), QStringLiteral("0|30000")},
        {voucher(Kind::CashExpense,
                 {line(QStringLiteral("50"), QStringLiteral("办公费"), QStringLiteral("30")),
                  line(QStringLiteral("51"), QStringLiteral("差旅费"), QStringLiteral("20"))}),
         QStringLiteral("-3000|98000|5000/-2000|100000|5000"), QStringLiteral("5000|100000|5000"),
         QStringLiteral("customer_lsz_xj"), QString()},
        {voucher(Kind::IncomeSlip,
                 {line(QStringLiteral("40"), QStringLiteral("租金"), QStringLiteral("300")),
                  line(QStringLiteral("41"), QStringLiteral("利息"), QStringLiteral("200"))},
                 QStringLiteral("现金"), QStringLiteral("500")),
         QStringLiteral("-30000|120000|50000/-20000|100000|50000"), QStringLiteral("-50000|100000|50000"),
         QStringLiteral("customer_lsz_xj"), QStringLiteral("0|30000/0|20000/50000|0")},
        {voucher(Kind::PartnerExpense,
                 {line(QStringLiteral("50"), QStringLiteral("运费"), QStringLiteral("800"))},
                 QStringLiteral("银行存款"), QStringLiteral("500")),
         QStringLiteral("-80000|180000|80000"), QStringLiteral("50000|200000|-80000"),
         QStringLiteral("customer_lsz_bank"), QStringLiteral("80000|0/0|50000")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.v.kindInfo().caption.toStdString());
        const PostingResult result = postAndReverse(c.v);
        ASSERT_TRUE(result.posted()) << result.message.toStdString();
        EXPECT_EQ(compensating(QStringLiteral("customer_lsz_total"), QStringLiteral("金额,余额,realje")),
                  c.totals);
        EXPECT_EQ(compensating(c.moneyTable, QStringLiteral("金额,余额,realje")), c.money);
        EXPECT_EQ(cols(QStringLiteral("customer_lsz_wlfx"), QStringLiteral("j,d"),
                       QStringLiteral("WHERE hr=1 AND zy LIKE '红字冲销%'"))
                      .join(QLatin1Char('/')),
                  c.partner);
        EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1000.00"));
        EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("2000.00"));
        EXPECT_EQ(partnerBalance(), QStringLiteral("30000"));
        for (const QString &table : {QStringLiteral("customer_lc"), QStringLiteral("customer_lsz_wlfx"),
                                     QStringLiteral("customer_lsz_total"), QStringLiteral("customer_lsz_xj"),
                                     QStringLiteral("customer_lsz_bank")}) {
            const QString column = table == QStringLiteral("customer_lsz_wlfx") ? QStringLiteral("djno")
                                                                                : QStringLiteral("单据编号");
            // Each case deletes every row carrying its voucher number, so the next case starts
            // from the seeded balances. The partner ledger keys on djno and the other tables key
            // on 单据编号.
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(table, column), {c.v.number});
        }
    }
}

TEST_F(VoucherReversal, RefusesWhatMayNotBeReversed) {
    const Voucher v = voucher(Kind::Receipt,
                              {line(QStringLiteral("25"), QStringLiteral("银行存款"), QStringLiteral("10"))});
    const PostingResult posted = service.post(v);
    ASSERT_TRUE(posted.posted());
    Voucher shown = VoucherStore::loadPosted(db, posted.registerId)->voucher;

    // reverse checks the voucher it is given in the same way a posting is checked, so an empty
    // handler or a missing amount is refused before anything is written.
    Voucher noHandler = shown;
    noHandler.handler.clear();
    EXPECT_EQ(service.reverse(posted.registerId, noHandler).message, QStringLiteral("经手人不能为空"));
    Voucher noAmount = shown;
    noAmount.lines[0].amountText.clear();
    EXPECT_EQ(service.reverse(posted.registerId, noAmount).message, QStringLiteral("至少需要一条金额记录"));

    // Whichever statement fails, up to the very last write, the books stay as they were.
    const QString before = books();
    // db.failAfter(n) makes the n-th statement fail. Every attempt that fails has to leave books()
    // exactly as it was. The loop stops at the first n where the reversal gets through.
    int failing = 1;
    for (;; ++failing) {
        db.failAfter(failing);
        if (service.reverse(posted.registerId, shown).posted())
            break;
        ASSERT_EQ(books(), before) << "failing statement " << failing;
    }
    db.failAfter(0);
    // Reaching more than ten means more than ten statements were each tested as the failing one.
    EXPECT_GT(failing, 10);
    ASSERT_NE(books(), before);
    // With failures off again, a second reversal of the same voucher is refused because the first
    // one went through.
    EXPECT_EQ(service.reverse(posted.registerId, shown).message, PostingService::NotReversibleText);

    // The 10 received into 银行存款 has been taken out again, so the bank balance is back to 2000.00.
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("2000.00"));
}

TEST_F(VoucherReversal, SettledVouchersAndTransfersStayAsTheyAre) {
    const Voucher v =
        voucher(Kind::Receipt, {line(QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("10"))});
    const PostingResult posted = service.post(v);
    ASSERT_TRUE(posted.posted());
    const Voucher shown = VoucherStore::loadPosted(db, posted.registerId)->voucher;
    // A customer_yjlist row whose end date is the voucher's date makes the voucher unreversible.
    db.exec(QStringLiteral("INSERT INTO customer_yjlist(monthname, ienddate) VALUES('1月', '2026-01-05')"));
    EXPECT_EQ(service.reverse(posted.registerId, shown).message, PostingService::NotReversibleText);

    // Once that row is deleted, a transfer is posted; transfers are refused both by mayReverse and
    // by reverse itself.
    db.exec(QStringLiteral("DELETE FROM customer_yjlist"));
    Voucher t;
    t.kind = Kind::Transfer;
    t.date = Today;
    t.number = QStringLiteral("TX20260105001");
    t.handler = QStringLiteral("002-张三");
    VoucherLine l;
    l.subjectName = QStringLiteral("现金");
    l.subjectId = accountId(l.subjectName);
    l.pairedAccount = QStringLiteral("银行存款");
    l.pairedAccountId = accountId(l.pairedAccount);
    l.amountText = QStringLiteral("5");
    t.lines = {l};
    const PostingResult transfer = service.post(t);
    ASSERT_TRUE(transfer.posted());
    EXPECT_FALSE(VoucherStore::mayReverse(db, *VoucherStore::loadPosted(db, transfer.registerId)));
    EXPECT_EQ(service.reverse(transfer.registerId, t).message, PostingService::NotReversibleText);
}
