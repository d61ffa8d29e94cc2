/*
 * Posts transfer vouchers through PostingService and checks what lands in the voucher table
 * customer_lc, in the cash and bank ledgers and in the stored balances. Each test builds lines
 * with move, wraps them in a dated, numbered voucher with transfer and calls post. Refusals are
 * checked against a dump of the books taken before posting.
 */
#include "VoucherFixture.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class VoucherTransfer : public test::VoucherBooks {
protected:
    // The callback answers true to whatever string list it is handed, so no posting here stops on
    // it.
    PostingService service{db, clerk, [](const QStringList &) { return true; }};

    void SetUp() override {
        VoucherBooks::SetUp();
        // Opening balances are 1000.00 cash and 0.00 bank, which is why the full deposit below
        // leaves yecash at 0.00 and bankmoney at 1000.00.
        inUse(QStringLiteral("1000.00"), QStringLiteral("0.00"));
    }

    // gridLine stays 0 unless a case needs a message to name a particular grid row.
    static VoucherLine move(const QString &from, const QString &to, const QString &amount, int gridLine = 0) {
        VoucherLine l;
        l.subjectName = from;
        l.subjectId = accountId(from);
        l.pairedAccount = to;
        l.pairedAccountId = accountId(to);
        l.amountText = amount;
        l.gridLine = gridLine;
        return l;
    }
    static Voucher transfer(const QList<VoucherLine> &lines) {
        Voucher v;
        v.kind = VoucherKind::Id::Transfer;
        v.date = test::VoucherToday;
        v.number = QStringLiteral("TX20260105001");
        v.handler = QStringLiteral("002-张三");
        v.lines = lines;
        return v;
    }
};

const QString Cash = QStringLiteral("现金");
const QString Bank = QStringLiteral("银行存款");

} // namespace

TEST_F(VoucherTransfer, DepositMovesBothAccountsAndKeepsTheGeneratedSummary) {
    Voucher v = transfer({move(Cash, Bank, QStringLiteral("1000"))});
    v.summaryText = QStringLiteral("存入银行");
    ASSERT_TRUE(service.post(v).posted());
    // The generated summary, not the voucher's own summaryText, fills 说明 and both ledger rows; the
    // typed text survives only in d_zy.
    const QString summary = QStringLiteral("从【现金】转款到【银行存款】");

    EXPECT_EQ(
        cols(QStringLiteral("customer_lc"), QStringLiteral("单据类型,说明,d_zy,d_ghdw,d_id,d_data,d_wldwid")),
        QStringList{QStringLiteral("提现转帐|") + summary +
                    QStringLiteral("|存入银行|||现金↑银行存款↑1000↑↓|∅")});
    // Ledger amounts are in hundredths: 1000 becomes 100000, negative on the paying cash side, and
    // 余额 is the balance after the row.
    const QString columns = QStringLiteral("客户名称,收支种类,金额,余额,类别,realje,yfys,摘要,softcraft");
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_xj"), columns),
              QStringList{QStringLiteral("|提现转帐|-100000|0|现金|100000|yf|") + summary +
                          QStringLiteral("|yes")});
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_bank"), columns),
              QStringList{QStringLiteral("|提现转帐|100000|100000|银行存款|100000|yf|") + summary +
                          QStringLiteral("|yes")});
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("0.00"));
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("1000.00"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_total")).toInt(), 0);
}

TEST_F(VoucherTransfer, RefusalsStopBeforeAnythingIsWritten) {
    const struct {
        QList<VoucherLine> lines;
        QString handler;
        QString message;
    } cases[] = {
        {{move(Cash, Bank, QStringLiteral("600")), move(Cash, Bank, QStringLiteral("600"))},
         QStringLiteral("002-张三"),
         QStringLiteral("第2行付款帐户余额不足")},
        {{move(Bank, Bank, QStringLiteral("1"))},
         QStringLiteral("002-张三"),
         QStringLiteral("付款和收款帐户不能相同")},
        {{move(Cash, QString(), QStringLiteral("1"), 3)}, {}, QStringLiteral("第3行的收付款帐户格式不正确")},
        {{move(Cash, Bank, QStringLiteral("1"))}, {}, QStringLiteral("经手人不能为空")},
        {{move(Cash, Bank, QString(), 2)}, QStringLiteral("002-张三"), QStringLiteral("第2行的金额不能为空")},
        {{}, QStringLiteral("002-张三"), QStringLiteral("至少需要一条金额记录")},
        {{move(Bank, Cash, QStringLiteral("0.00"))},
         QStringLiteral("002-张三"),
         QStringLiteral("第1行的金额不能为零。")},
        // Money may come out of the bank only as far as the earlier lines put it there.
        {{move(Cash, Bank, QStringLiteral("1000")), move(Bank, Cash, QStringLiteral("1000.01"))},
         QStringLiteral("002-张三"),
         QStringLiteral("第2行付款帐户余额不足")},
    };
    const QString before = books();
    for (const auto &c : cases) {
        Voucher v = transfer(c.lines);
        v.handler = c.handler;
        EXPECT_EQ(service.post(v).message, c.message);
    }
    EXPECT_EQ(books(), before);
}

TEST_F(VoucherTransfer, OtherAccountsPassTheCheckAndWriteNoLedgerRow) {
    // 工商银行 is neither cash nor bank, so its 5000 passes the balance check and writes no ledger
    // row; cash still ends at 0 once the next line takes 1000 out.
    Voucher v = transfer({move(QStringLiteral("工商银行"), Cash, QStringLiteral("5000")),
                          move(Cash, Bank, QStringLiteral("1000"), 4)});
    ASSERT_TRUE(service.post(v).posted());
    // 说明 carries only the first line's summary, while d_data chains every line.
    EXPECT_EQ(
        cols(QStringLiteral("customer_lc"), QStringLiteral("说明,d_data")),
        QStringList{QStringLiteral("从【工商银行】转款到【现金】|工商银行↑现金↑5000↑↓现金↑银行存款↑1000↑↓")});
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_xj"), QStringLiteral("金额,余额")),
              QStringList{QStringLiteral("-100000|0")});
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("1000.00"));
}
