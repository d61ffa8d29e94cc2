/*
 * Posts vouchers through the command-line tool and checks the balances and partner figures its
 * reports show afterwards. For every test, the CliVouchers fixture opens the books with cash 1000
 * and bank 5000 and adds two partners, p and q. Its static helpers build voucher, settlement and
 * transfer JSON. owed reads back the partners report, and ledgerBalance reads back an account
 * ledger. Tests post single vouchers, batches and drafts through post or cli and compare exit
 * codes, exact error texts and balances. Where a voucher is refused, tests check at their end that
 * the balances moved only by the vouchers that were accepted.
 */
#include "CliFixture.h"

namespace ledgora::test {
namespace {

class CliVouchers : public CliBooks {
protected:
    QString p; // owes nothing at first
    QString q;

    // The base setup runs first so the books exist before open sets the opening figures. p and q
    // hold the identifiers that addPartner returns.
    void SetUp() override {
        CliBooks::SetUp();
        open(QStringLiteral("1000"), QStringLiteral("5000"));
        p = addPartner(QStringLiteral("甲公司"), QStringLiteral("C00000001"));
        q = addPartner(QStringLiteral("乙公司"), QStringLiteral("C00000002"));
    }

    // kind and lines always overwrite whatever more holds. handler defaults to Admin and confirm
    // to true only when absent, so a test can pass confirm false or another handler to see the
    // refusal.
    static QJsonObject voucher(const QString &kind, const QJsonArray &lines, QJsonObject more = {}) {
        more.insert(QStringLiteral("kind"), kind);
        if (!more.contains(QStringLiteral("handler")))
            more.insert(QStringLiteral("handler"), Admin);
        more.insert(QStringLiteral("lines"), lines);
        if (!more.contains(QStringLiteral("confirm")))
            more.insert(QStringLiteral("confirm"), true);
        return more;
    }
    // A settlement pays part or all of a voucher's total through the named account. For example,
    // 80 of a 100 income goes through bank.
    static QJsonObject settlement(const QString &account, const QString &amount) {
        return {{QStringLiteral("account"), account}, {QStringLiteral("amount"), amount}};
    }
    // One transfer line moves the amount from one account to another, for the transfer kind.
    static QJsonObject transfer(const QString &from, const QString &to, const QString &amount) {
        return {
            {QStringLiteral("from"), from}, {QStringLiteral("to"), to}, {QStringLiteral("amount"), amount}};
    }

    // Each partner's row of the reconciliation, as "receivable/payable", by partner name.
    QHash<QString, QString> owed() {
        // Rows are keyed by partner name. For example, a partner with receivable 0 and payable
        // 500.5 reads "0/500.5".
        QHash<QString, QString> out;
        for (const QJsonValue &row :
             ok({QStringLiteral("partners")}).value(QStringLiteral("partners")).toArray())
            out.insert(row[QStringLiteral("name")].toString(), row[QStringLiteral("receivable")].toString() +
                                                                   u'/' +
                                                                   row[QStringLiteral("payable")].toString());
        return out;
    }

    // The account's current balance, once the ledger agrees with it: the balance of its last row.
    QString ledgerBalance(const QString &account) {
        const QJsonObject ledger = ok({QStringLiteral("ledger"), account, QStringLiteral("--from"), Today,
                                       QStringLiteral("--to"), Today});
        const QJsonArray rows = ledger.value(QStringLiteral("rows")).toArray();
        // When the account has no rows today, the agreement check is skipped and the reported
        // balance is still returned.
        if (!rows.isEmpty()) {
            EXPECT_EQ(rows.last()[QStringLiteral("balance")], ledger.value(QStringLiteral("balance")))
                << account.toStdString();
        }
        return ledger.value(QStringLiteral("balance")).toString();
    }
};

TEST_F(CliVouchers, EveryKindMovesTheBalancesTheReportsShow) {
    // Each step holds a voucher and the balances expected right after posting it. The partner
    // figures are given as receivable/payable.
    struct Step {
        QJsonObject voucher;
        const char *cash;
        const char *bank;
        const char *p; // receivable/payable
        const char *q;
    };
    // Starting from cash 1000 and bank 5000, the receipt adds 300 cash, and the line given as 25
    // adds 200.5 to bank, so p's payable is 500.5. The payment of 50 to q takes bank to 5150.5 and
    // makes q's receivable 50. The income of 100 settled with 80 through bank takes bank to
    // 5230.5. It leaves p's payable at 480.5, which is 500.5 less the 20 unpaid.
    const Step steps[] = {
        {voucher(QStringLiteral("收款单"),
                 {line(QStringLiteral("现金"), QStringLiteral("300")), line(25, QStringLiteral("200.5"))},
                 {{QStringLiteral("partner"), p}}),
         "1300", "5200.5", "0/500.5", "0/0"},
        {voucher(QStringLiteral("付款单"), {line(QStringLiteral("银行存款"), QStringLiteral("50"))},
                 {{QStringLiteral("partner"), q}}),
         "1300", "5150.5", "0/500.5", "50/0"},
        // Received 80 of 100: the slip's question on the mismatch is answered yes.
        {voucher(
             QStringLiteral("收入单"), {line(QStringLiteral("销售收入"), QStringLiteral("100"))},
             {{QStringLiteral("partner"), p},
              {QStringLiteral("settlement"), settlement(QStringLiteral("银行存款"), QStringLiteral("80"))}}),
         "1300", "5230.5", "0/480.5", "50/0"},
        {voucher(QStringLiteral("现金支出"), {line(QStringLiteral("办公费"), QStringLiteral("12.34")),
                                              line(QStringLiteral("工资"), QStringLiteral("100"))}),
         "1187.66", "5230.5", "0/480.5", "50/0"},
        {voucher(QStringLiteral("往来支出"), {line(QStringLiteral("房租"), QStringLiteral("800"))},
                 {{QStringLiteral("partner"), q},
                  {QStringLiteral("settlement"), settlement(QStringLiteral("现金"), QStringLiteral("500"))}}),
         "687.66", "5230.5", "0/480.5", "0/250"},
        {voucher(QStringLiteral("提现转帐"),
                 {transfer(QStringLiteral("银行存款"), QStringLiteral("现金"), QStringLiteral("1000")),
                  transfer(QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("0.66"))}),
         "1687", "4231.16", "0/480.5", "0/250"},
    };
    // The cash expense of 12.34 and 100 takes cash to 1187.66. The rent of 800 to q, with 500
    // settled in cash, leaves cash at 687.66 and turns q's 50 receivable into 250 payable: 50 less
    // the unpaid 300. The transfers move 1000 to cash and 0.66 back, giving cash 1687 and bank
    // 4231.16.
    for (const Step &s : steps) {
        const QString kind = s.voucher.value(QStringLiteral("kind")).toString();
        SCOPED_TRACE(kind.toStdString());
        const CliRun run = post(s.voucher);
        ASSERT_EQ(run.exitCode, 0) << run;
        // Each kind is posted once, so every number ends with the same date-and-sequence tail
        // after its kind's prefix.
        EXPECT_TRUE(
            run.json().value(QStringLiteral("number")).toString().endsWith(QStringLiteral("20260105001")));
        EXPECT_EQ(ledgerBalance(QStringLiteral("cash")), QString::fromUtf8(s.cash));
        EXPECT_EQ(ledgerBalance(QStringLiteral("bank")), QString::fromUtf8(s.bank));
        const QHash<QString, QString> partners = owed();
        EXPECT_EQ(partners.value(QStringLiteral("甲公司")), QString::fromUtf8(s.p));
        EXPECT_EQ(partners.value(QStringLiteral("乙公司")), QString::fromUtf8(s.q));
    }
    // The totals are nothing receivable, and a payable of 480.5 from p plus 250 from q, which
    // gives 730.5.
    const QJsonObject totals = ok({QStringLiteral("partners")});
    EXPECT_EQ(totals.value(QStringLiteral("receivable")), QStringLiteral("0"));
    EXPECT_EQ(totals.value(QStringLiteral("payable")), QStringLiteral("730.5"));
}

TEST_F(CliVouchers, RedReversalRestoresTheBalancesOnce) {
    const CliRun posted =
        post(voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("300"))},
                     {{QStringLiteral("partner"), p}}));
    ASSERT_EQ(posted.exitCode, 0) << posted;
    const QString number = posted.json().value(QStringLiteral("number")).toString();

    // Reversing the 300 receipt puts cash back to 1000 and clears p's figures.
    const CliRun reversed = cli({QStringLiteral("reverse"), number});
    ASSERT_EQ(reversed.exitCode, 0) << reversed;
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1000"));
    EXPECT_EQ(owed().value(QStringLiteral("甲公司")), QStringLiteral("0/0"));
    const QJsonArray rows = ok({QStringLiteral("ledger"), QStringLiteral("cash"), QStringLiteral("--from"),
                                Today, QStringLiteral("--to"), Today})
                                .value(QStringLiteral("rows"))
                                .toArray();
    // The original and its reversal are both rows in today's cash ledger, and both are marked red.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0][QStringLiteral("red")].toBool() && rows[1][QStringLiteral("red")].toBool());

    struct Case {
        QString number;
        const char *error;
    };
    const CliRun moved =
        post(voucher(QStringLiteral("提现转帐"),
                     {transfer(QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("1"))}));
    // A voucher already reversed, a transfer and an unknown number are all refused by the rules
    // with exit 1.
    for (const Case &c : {Case{number, "该单据不能红字冲销"},
                          Case{moved.json().value(QStringLiteral("number")).toString(), "该单据不能红字冲销"},
                          Case{QStringLiteral("SK19990101001"), "没有找到对应的单据"}}) {
        const CliRun run = cli({QStringLiteral("reverse"), c.number});
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_EQ(run.error(), QString::fromUtf8(c.error));
    }
    // Only the transfer of 1 from cash to bank still stands, which leaves cash at 999.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("999"));
}

TEST_F(CliVouchers, QuestionsRefuseUnlessConfirmed) {
    QJsonObject first =
        voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("300"))},
                {{QStringLiteral("partner"), p}, {QStringLiteral("confirm"), false}});
    // With confirm false, the posting stops at the first-use question with exit 1 and moves
    // nothing. The same voucher with confirm true then posts 300 cash.
    const CliRun asked = post(first);
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_EQ(asked.error(), QStringLiteral("单据过帐后，代表您已经正式使用。"));
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1000"));
    first.insert(QStringLiteral("confirm"), true);
    ASSERT_EQ(post(first).exitCode, 0);

    struct Case {
        QJsonObject voucher;
        const char *question;
    };
    // Two more questions are met with confirm false and both refuse the posting. The first is a
    // date of 2026-01-08 against the last posting's date. The second is a settlement of 90 against
    // a total of 100.
    const Case cases[] = {
        {voucher(
             QStringLiteral("现金支出"), {line(QStringLiteral("房租"), QStringLiteral("5"))},
             {{QStringLiteral("date"), QStringLiteral("2026-01-08")}, {QStringLiteral("confirm"), false}}),
         "本单据日期与最后一笔日起相差3天以上！"},
        {voucher(QStringLiteral("收入单"), {line(QStringLiteral("销售收入"), QStringLiteral("100"))},
                 {{QStringLiteral("partner"), p},
                  {QStringLiteral("settlement"), settlement(QStringLiteral("现金"), QStringLiteral("90"))},
                  {QStringLiteral("confirm"), false}}),
         "收款金额与合计金额不相符，是否继续过帐？"},
    };
    for (const Case &c : cases) {
        const CliRun run = post(c.voucher);
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_EQ(run.error(), QString::fromUtf8(c.question));
    }
    // Only the confirmed receipt moved cash: 1000 plus 300.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1300"));
}

// A ledger page the engine cannot read fails the posting with the program's message and exit code 4,
// not as a refusal by the rules.
TEST_F(CliVouchers, APostingTheEngineFailsExitsWithFour) {
    // garbleTable makes the named table unreadable, so the receipt fails in the engine rather than
    // in the rules.
    garbleTable(QStringLiteral("customer_lsz_xj"));
    const CliRun failed =
        post(voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("300"))},
                     {{QStringLiteral("partner"), p}}));
    EXPECT_EQ(failed.exitCode, 4) << failed;
    // The error must be exactly the damage message for the fixture's books path.
    EXPECT_EQ(failed.error(), Database::damagedMessage(home.filePath(QStringLiteral("data/data.dat"))))
        << failed;
}

TEST_F(CliVouchers, RulesAndLookupsRefuseWithTheProgramsWords) {
    struct Case {
        QJsonObject voucher;
        const char *error;
    };
    // Each voucher breaks one rule or names something that does not exist. The error must match
    // the program's message word for word.
    const Case cases[] = {
        {voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("1"))},
                 {{QStringLiteral("partner"), QStringLiteral("C99999999")}}),
         "没有找到相应的往来单位"},
        // A group is no partner.
        {voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("1"))},
                 {{QStringLiteral("partner"), 22}}),
         "没有找到相应的往来单位"},
        {voucher(QStringLiteral("付款单"), {line(QStringLiteral("现金"), QStringLiteral("1"))}),
         "收款单位不能为空"},
        {voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("0"))},
                 {{QStringLiteral("partner"), p}}),
         "第1行的金额不能为零。"},
        {voucher(QStringLiteral("往来支出"),
                 {line(QStringLiteral("房租"), QStringLiteral("1")),
                  line(QStringLiteral("水电费"), QStringLiteral("x"))},
                 {{QStringLiteral("partner"), p}}),
         "第2行的金额输入错误。"},
        {voucher(QStringLiteral("现金支出"), {}), "至少需要一条金额记录"},
        {voucher(QStringLiteral("现金支出"), {line(QStringLiteral("房租"), QStringLiteral("1"))},
                 {{QStringLiteral("date"), QStringLiteral("2026-02-30")}}),
         "日期格式不正确"},
        {voucher(QStringLiteral("现金支出"), {line(QStringLiteral("人员费用"), QStringLiteral("1"))}),
         "不能选择一个包含有子类的类别"},
        {voucher(QStringLiteral("现金支出"), {line(QStringLiteral("飞行费"), QStringLiteral("1"))}),
         "没有找到相应的类别：飞行费"},
        {voucher(QStringLiteral("收款单"), {line(QStringLiteral("保险箱"), QStringLiteral("1"))},
                 {{QStringLiteral("partner"), p}}),
         "没有找到相应的帐户：保险箱"},
        {voucher(QStringLiteral("提现转帐"),
                 {transfer(QStringLiteral("现金"), QStringLiteral("现金"), QStringLiteral("1"))}),
         "付款和收款帐户不能相同"},
        {voucher(QStringLiteral("提现转帐"),
                 {transfer(QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("1000.01"))}),
         "第1行付款帐户余额不足"},
        {voucher(QStringLiteral("现金支出"), {line(QStringLiteral("房租"), QStringLiteral("1"))},
                 {{QStringLiteral("handler"), QStringLiteral("99999-谁")}}),
         "没有找到相应的经手人：99999-谁"},
    };
    for (const Case &c : cases) {
        const CliRun run = post(c.voucher);
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_EQ(run.error(), QString::fromUtf8(c.error)) << run;
    }
    // A chosen number is stored in upper case, so xf1 posts as XF1. Posting the same voucher again
    // is refused because that number already exists.
    const QJsonObject taken =
        voucher(QStringLiteral("现金支出"), {line(QStringLiteral("房租"), QStringLiteral("1"))},
                {{QStringLiteral("number"), QStringLiteral("xf1")}});
    EXPECT_EQ(post(taken).json().value(QStringLiteral("number")), QStringLiteral("XF1"));
    EXPECT_EQ(post(taken).error(), QStringLiteral("单据编号已存在"));
    // Only the first of the two rent vouchers posted, which takes cash from 1000 to 999.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("999"));
}

TEST_F(CliVouchers, MalformedJsonIsAUsageError) {
    // Each document fails either JSON reading or the voucher format. In order they are: cut-off
    // text, an array, an unknown kind, a misspelt lines key, a numeric amount, three decimals,
    // lines as an object, a partner on a cash expense, a settlement on a receipt, a non-boolean
    // confirm, and a number the format refuses.
    const char *documents[] = {
        R"({"kind": "收款单",)",
        R"(["收款单"])",
        R"({"kind": "收据"})",
        R"({"kind": "收款单", "lnes": []})",
        R"({"kind": "收款单", "lines": [{"subject": "现金", "amount": 300}]})",
        R"({"kind": "收款单", "lines": [{"subject": "现金", "amount": "300.001"}]})",
        R"({"kind": "收款单", "lines": {"subject": "现金"}})",
        R"({"kind": "现金支出", "partner": "C00000001"})",
        R"({"kind": "收款单", "settlement": {"account": "现金", "amount": "1"}})",
        R"({"kind": "收款单", "confirm": "yes"})",
        R"({"kind": "收款单", "number": "SK202601050001X"})",
    };
    // Every document is a usage error with exit 2, nothing on stdout and "voucher JSON" in the
    // error text.
    for (const char *document : documents) {
        const CliRun run = cli({QStringLiteral("post"), QStringLiteral("-")}, QByteArray(document));
        EXPECT_EQ(run.exitCode, 2) << document << run;
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.errText().contains(QStringLiteral("voucher JSON"))) << run;
    }
    // A voucher file path that does not exist is also a usage error.
    EXPECT_EQ(cli({QStringLiteral("post"), home.filePath(QStringLiteral("missing.json"))}).exitCode, 2);
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1000"));
}

// Amounts are taken as the window's amount box could hold them and kept in their shortest form, in the
// lines (the partner ledger's row texts) and in the generated summary alike.
TEST_F(CliVouchers, AmountsAreKeptInTheirShortestFormOrRefused) {
    // Whitespace, signs and more than two decimals fail JSON reading with exit 2. An empty amount,
    // a lone dot or an inner space gets through reading and is refused by the rules with exit 1.
    const struct {
        const char *amount;
        int exitCode;
        const char *kept; // the stored amount, or the rules' refusal
    } cases[] = {
        {"12", 0, "12"},
        {"12.", 0, "12"},
        {".5", 0, "0.5"},
        {"007.50", 0, "7.5"},
        {"0.05", 0, "0.05"},
        {" 12 ", 2, nullptr},
        {"12 ", 2, nullptr},
        {"+5", 2, nullptr},
        {"-5", 2, nullptr},
        {"5.001", 2, nullptr},
        {"", 1, "第1行的金额不合法。"},
        {".", 1, "第1行的金额不合法。"},
        {"1 2", 1, "第1行的金额不合法。"},
    };
    // posted counts the accepted vouchers so the partner ledger's row count can be checked after
    // each one.
    int posted = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        const CliRun run = post(voucher(QStringLiteral("收款单"),
                                        {line(QStringLiteral("现金"), QString::fromUtf8(c.amount))},
                                        {{QStringLiteral("partner"), p}}));
        ASSERT_EQ(run.exitCode, c.exitCode) << run;
        if (c.exitCode == 2) {
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.errText().contains(QStringLiteral("voucher JSON"))) << run;
            continue;
        }
        if (c.exitCode == 1) {
            EXPECT_EQ(run.error(), QString::fromUtf8(c.kept));
            continue;
        }
        ++posted;
        const QString kept = QString::fromUtf8(c.kept);
        // Today's journal summary is built from the kept amount. For example, "007.50" appears in
        // it as 7.5.
        const QJsonArray receipts =
            ok({QStringLiteral("journal"), QStringLiteral("--from"), Today, QStringLiteral("--to"), Today})
                .value(QStringLiteral("receipts"))
                .toArray();
        EXPECT_EQ(receipts.last()[QStringLiteral("summary")],
                  QStringLiteral("收到【甲公司】款") + kept + u'元');
        // The partner ledger gains one row per accepted receipt. Its summary starts with the
        // account in brackets and ends with the handler.
        const QJsonArray rows =
            ok({QStringLiteral("partner-ledger"), p}).value(QStringLiteral("rows")).toArray();
        ASSERT_EQ(rows.size(), posted);
        EXPECT_EQ(rows.last()[QStringLiteral("summary")],
                  QStringLiteral("【现金】收到【甲公司】款") + kept + QStringLiteral("元:") + Admin);
    }
    // The accepted amounts 12, 12, 0.5, 7.5 and 0.05 add 32.05 to the opening 1000.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1032.05"));

    // A signed settlement amount is a usage error, just like a signed line amount, and it moves
    // nothing.
    const CliRun signedSettlement = post(
        voucher(QStringLiteral("收入单"), {line(QStringLiteral("销售收入"), QStringLiteral("5"))},
                {{QStringLiteral("partner"), p},
                 {QStringLiteral("settlement"), settlement(QStringLiteral("现金"), QStringLiteral("+5"))}}));
    EXPECT_EQ(signedSettlement.exitCode, 2) << signedSettlement;
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1032.05"));
}

// The JSON reader would put a replacement for half a UTF-16 pair: such a text is refused, not changed.
TEST_F(CliVouchers, HalfAUtf16PairIsAUsageErrorAndStoresNothing) {
    // head is a valid receipt of 1 cash whose summary string is left open. Each case's text ends
    // that string, and the closing quote and brace finish the document.
    const QByteArray head =
        R"({"kind": "收款单", "partner": ")" + p.toUtf8() + R"(", "handler": ")" + Admin.toUtf8() +
        R"(", "confirm": true, "lines": [{"subject": "现金", "amount": "1"}], "summary": ")";
    const struct {
        const char *summary; // as written in the JSON text
        const char *kept;    // nullptr: refused
    } cases[] = {
        {R"(\ud800x)", nullptr},      {R"(x\udc00)", nullptr},
        {R"(\ud83d\u0041)", nullptr}, {R"(\ud83d\ude00\ud83d)", nullptr},
        {R"(\ud83d\ude00)", "😀"},     {R"(\\ud800)", R"(\ud800)"},
    };
    int posted = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.summary);
        const CliRun run =
            cli({QStringLiteral("post"), QStringLiteral("-")}, head + QByteArray(c.summary) + "\"}");
        if (!c.kept) {
            EXPECT_EQ(run.exitCode, 2) << run;
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.errText().contains(QStringLiteral("voucher JSON"))) << run;
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run;
        ++posted;
        const QJsonArray receipts =
            ok({QStringLiteral("journal"), QStringLiteral("--from"), Today, QStringLiteral("--to"), Today})
                .value(QStringLiteral("receipts"))
                .toArray();
        // Each accepted case adds exactly one receipt to today's journal.
        ASSERT_EQ(receipts.size(), posted);
        EXPECT_EQ(receipts.last()[QStringLiteral("summary")], QString::fromUtf8(c.kept));
    }
    // Two cases posted at 1 each, so cash is 1002.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1002"));
}

// Dates the voucher window's date box could not show are bad dates; its last day reaches the reports.
TEST_F(CliVouchers, VoucherDatesStayWithinTheDateBox) {
    // The second argument to post picks the command, so the lower date bound is checked for draft
    // as well as for post.
    for (const char *command : {"post", "draft"}) {
        const CliRun early = post(
            voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("1"))},
                    {{QStringLiteral("partner"), p}, {QStringLiteral("date"), QStringLiteral("1899-12-31")}}),
            QString::fromLatin1(command));
        EXPECT_EQ(early.exitCode, 1) << command << early;
        EXPECT_EQ(early.error(), QStringLiteral("日期格式不正确"));
    }
    // The last day of year 9999 is accepted. The voucher then appears in both the cash ledger and
    // the journal for that single day.
    const QString last = QStringLiteral("9999-12-31");
    const CliRun run =
        post(voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("7"))},
                     {{QStringLiteral("partner"), p}, {QStringLiteral("date"), last}}));
    ASSERT_EQ(run.exitCode, 0) << run;
    const QString number = run.json().value(QStringLiteral("number")).toString();
    const QJsonArray rows = ok({QStringLiteral("ledger"), QStringLiteral("cash"), QStringLiteral("--from"),
                                last, QStringLiteral("--to"), last})
                                .value(QStringLiteral("rows"))
                                .toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0)[QStringLiteral("number")], number);
    EXPECT_EQ(rows.at(0)[QStringLiteral("date")], last);
    const QJsonArray receipts =
        ok({QStringLiteral("journal"), QStringLiteral("--from"), last, QStringLiteral("--to"), last})
            .value(QStringLiteral("receipts"))
            .toArray();
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.at(0)[QStringLiteral("number")], number);
    // The one accepted receipt of 7 takes cash to 1007.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1007"));
}

TEST_F(CliVouchers, ABatchPostsEachVoucherInTurn) {
    const QJsonObject good =
        voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("300"))},
                {{QStringLiteral("partner"), p}});
    // The second entry breaks a rule. The batch still exits 0 and reports that entry in place,
    // while the entries around it post.
    const QJsonArray batch = {
        good,
        voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("0"))},
                {{QStringLiteral("partner"), p}}),
        voucher(QStringLiteral("提现转帐"),
                {transfer(QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("100"))}),
    };
    const CliRun run = cli({QStringLiteral("post"), QStringLiteral("-")}, QJsonDocument(batch).toJson());
    ASSERT_EQ(run.exitCode, 0) << run;
    // outcomes keeps the batch's entry order: a number for each posted voucher and an error for
    // the refused one.
    const QJsonArray outcomes = run.json().value(QStringLiteral("vouchers")).toArray();
    ASSERT_EQ(outcomes.size(), 3) << run;
    EXPECT_EQ(outcomes[0][QStringLiteral("number")], QStringLiteral("SK20260105001"));
    EXPECT_EQ(outcomes[1][QStringLiteral("error")], QStringLiteral("第1行的金额不能为零。"));
    EXPECT_EQ(outcomes[2][QStringLiteral("number")], QStringLiteral("TX20260105001"));
    // Cash is 1000 + 300 − 100 = 1200, and bank is 5000 + 100 = 5100.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1200"));
    EXPECT_EQ(balance(QStringLiteral("bank")), QStringLiteral("5100"));

    // A malformed entry stops the batch before anything is posted.
    const CliRun malformed =
        cli({QStringLiteral("post"), QStringLiteral("-")},
            QJsonDocument(QJsonArray{good, QJsonObject{{QStringLiteral("kind"), 1}}}).toJson());
    // The entry with a numeric kind is the second, so the message names entry 2. The good first
    // entry is not posted either, so cash stays at 1200.
    EXPECT_EQ(malformed.exitCode, 2) << malformed;
    EXPECT_TRUE(malformed.errText().contains(QStringLiteral("voucher JSON: entry 2: "))) << malformed;
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1200"));
}

TEST_F(CliVouchers, DraftsKeepWhatPostingWouldRefuseAndMoveNothing) {
    // A draft with no partner, handler or confirm still saves with a positive id, and cash stays
    // at 1000.
    const CliRun saved =
        post({{QStringLiteral("kind"), QStringLiteral("收款单")},
              {QStringLiteral("lines"), QJsonArray{line(QStringLiteral("现金"), QStringLiteral("300"))}}},
             QStringLiteral("draft"));
    ASSERT_EQ(saved.exitCode, 0) << saved;
    EXPECT_GT(saved.json().value(QStringLiteral("id")).toInteger(), 0);
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1000"));
    // A date that is not a date is refused even for a draft with no lines.
    const CliRun undated =
        post(voucher(QStringLiteral("收款单"), {}, {{QStringLiteral("date"), QStringLiteral("soon")}}),
             QStringLiteral("draft"));
    EXPECT_EQ(undated.exitCode, 1);
    EXPECT_EQ(undated.error(), QStringLiteral("日期格式不正确"));
}

} // namespace
} // namespace ledgora::test
