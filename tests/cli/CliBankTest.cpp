/*
 * Drives the command-line tool's bank commands against books whose bank account has a known
 * history, and checks statement import, repeated import, matching, reconciliation and the
 * refusals. SetUp opens the books and posts two bank vouchers. statement() writes CSV rows to a
 * file that the import commands read. The first test runs import, import again, match and
 * reconcile in that order, because each step reads what the earlier ones stored. The second test
 * checks the exit code given for a broken running balance, an unknown template and a missing
 * right.
 */
#include "CliFixture.h"

#include <QFile>

namespace ledgora::test {
namespace {

// Books opened with 2000.00 in the bank, one bank receipt of 500 and one bank payment of 120 posted.
class CliBank : public CliBooks {
protected:
    // Holds the statement file. Every statement() call overwrites the same path, so a command
    // reads only the rows of the latest call.
    TempDir files;

    void SetUp() override {
        CliBooks::SetUp();
        // Zero in cash and 2000 in the bank. The receipt of 500 and the payment of 120 below leave
        // the bank ledger at 2000 + 500 - 120 = 2380, the figure reconcile reports.
        open(QStringLiteral("0"), QStringLiteral("2000"));
        const QString partner = addPartner(QStringLiteral("甲公司"), QStringLiteral("C00000001"));
        for (const auto &[kind, date, amount] :
             {std::tuple{"收款单", "2026-01-03", "500"}, std::tuple{"付款单", "2026-01-04", "120"}}) {
            const CliRun run =
                post({{QStringLiteral("kind"), QString::fromUtf8(kind)},
                      {QStringLiteral("date"), QString::fromUtf8(date)},
                      {QStringLiteral("partner"), partner},
                      {QStringLiteral("handler"), Admin},
                      {QStringLiteral("lines"),
                       QJsonArray{line(QStringLiteral("银行存款"), QString::fromUtf8(amount))}},
                      {QStringLiteral("confirm"), true}});
            ASSERT_EQ(run.exitCode, 0) << run;
        }
    }
    QString statement(const QStringList &rows) {
        const QString path = files.filePath(QStringLiteral("statement.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The rows are joined with newlines and no newline is added at the end. An empty list
        // gives an empty file.
        file.write(rows.join(u'\n').toUtf8());
        return path;
    }
};

TEST_F(CliBank, ImportsTicksAndReconcilesTheBankLedgerAgainstTheStatement) {
    // The first line is a title above the header row. Amounts come quoted with thousands
    // separators, as in "2,500.00".
    const QStringList rows = {QStringLiteral("某某银行对账单"),
                              QStringLiteral("交易日期,摘要,对方户名,借方发生额,贷方发生额,余额,流水号"),
                              QStringLiteral("2026/1/4,货款,甲公司,,\"500.00\",\"2,500.00\",S1"),
                              QStringLiteral("2026/1/5,手续费,,5,,\"2,495.00\",S2")};
    const QJsonObject imported = ok({QStringLiteral("bank"), QStringLiteral("import"), statement(rows),
                                     QStringLiteral("--save-template"), QStringLiteral("某某银行")});
    EXPECT_EQ(imported.value(QStringLiteral("imported")).toInt(), 2);
    EXPECT_EQ(imported.value(QStringLiteral("duplicates")).toInt(), 0);
    EXPECT_EQ(imported.value(QStringLiteral("from")).toString(), QStringLiteral("2026-01-04"));
    EXPECT_EQ(imported.value(QStringLiteral("to")).toString(), QStringLiteral("2026-01-05"));
    EXPECT_EQ(imported.value(QStringLiteral("closingBalance")).toString(), QStringLiteral("2495.00"));
    // This bank puts money in under the credit column. S1's 500 is read as money in, and S2's 5 in
    // the debit column as money out.
    EXPECT_EQ(imported.value(QStringLiteral("columns")).toObject().value(QStringLiteral("in")).toString(),
              QStringLiteral("贷方发生额"));
    const QJsonObject again = ok({QStringLiteral("bank"), QStringLiteral("import"), statement(rows),
                                  QStringLiteral("--template"), QStringLiteral("某某银行")});
    // The same rows again, under the template saved above, add nothing; both count as duplicates.
    EXPECT_EQ(again.value(QStringLiteral("imported")).toInt(), 0);
    EXPECT_EQ(again.value(QStringLiteral("duplicates")).toInt(), 2);

    const QJsonObject matched = ok({QStringLiteral("bank"), QStringLiteral("match")});
    // The statement and the ledger each have two entries, and only the 500 has a counterpart of
    // the same amount, though the ledger dated it a day earlier. The fee S2 and the 120 payment
    // stay unmatched.
    EXPECT_EQ(matched, (QJsonObject{{QStringLiteral("matched"), 1},
                                    {QStringLiteral("statementUnmatched"), 1},
                                    {QStringLiteral("ledgerUnmatched"), 1}}));

    const QJsonObject table = ok({QStringLiteral("bank"), QStringLiteral("reconcile"),
                                  QStringLiteral("--date"), QStringLiteral("2026-01-05")});
    EXPECT_EQ(table.value(QStringLiteral("ledgerBalance")).toString(), QStringLiteral("2380.00"));
    EXPECT_EQ(table.value(QStringLiteral("statementBalance")).toString(), QStringLiteral("2495.00"));
    const QJsonArray paid = table.value(QStringLiteral("bankPaidNotBooked")).toArray();
    ASSERT_EQ(paid.size(), 1);
    EXPECT_EQ(paid[0].toObject().value(QStringLiteral("number")).toString(), QStringLiteral("S2"));
    EXPECT_EQ(paid[0].toObject().value(QStringLiteral("amount")).toString(), QStringLiteral("5.00"));
    const QJsonArray booked = table.value(QStringLiteral("bookedNotPaid")).toArray();
    ASSERT_EQ(booked.size(), 1);
    EXPECT_EQ(booked[0].toObject().value(QStringLiteral("amount")).toString(), QStringLiteral("120.00"));
    EXPECT_EQ(booked[0].toObject().value(QStringLiteral("date")).toString(), QStringLiteral("2026-01-04"));
    // Both sides meet at 2375: the ledger's 2380 less the 5 fee the bank took, and the statement's
    // 2495 less the 120 payment the bank has not shown yet.
    EXPECT_EQ(table.value(QStringLiteral("adjustedLedger")).toString(), QStringLiteral("2375.00"));
    EXPECT_EQ(table.value(QStringLiteral("adjustedStatement")).toString(), QStringLiteral("2375.00"));
    EXPECT_TRUE(table.value(QStringLiteral("balanced")).toBool());
}

TEST_F(CliBank, RefusesABrokenBalanceAnUnknownTemplateAndAUserWithoutTheRight) {
    const CliRun broken =
        cli({QStringLiteral("bank"), QStringLiteral("import"),
             statement({QStringLiteral("日期,收入,支出,余额"), QStringLiteral("2026-01-04,500,,2500"),
                        QStringLiteral("2026-01-05,,5,2490")})});
    EXPECT_EQ(broken.exitCode, 1) << broken;
    EXPECT_TRUE(broken.error().startsWith(QStringLiteral("第3行的余额"))) << broken;
    const CliRun unknown = cli({QStringLiteral("bank"), QStringLiteral("import"), statement({}),
                                QStringLiteral("--template"), QStringLiteral("无此模板")});
    EXPECT_EQ(unknown.exitCode, 1) << unknown;

    const QJsonObject clerk =
        ok({QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("李四"),
            QStringLiteral("--rights"), QStringLiteral("允许当前选择的员工登录Ledgoraqx,统计与报表qx")});
    const QStringList asClerk = {QStringLiteral("--user"), clerk.value(QStringLiteral("number")).toString()};
    // A member without the bank reconciliation right gets exit 3. The next member has that right
    // and the same command succeeds.
    EXPECT_EQ(cli({QStringLiteral("bank"), QStringLiteral("match")}, {}, asClerk).exitCode, 3);
    const QJsonObject granted =
        ok({QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("王芳"),
            QStringLiteral("--rights"), QStringLiteral("允许当前选择的员工登录Ledgoraqx,银行对账qx")});
    const CliRun allowed =
        cli({QStringLiteral("bank"), QStringLiteral("match")}, {},
            {QStringLiteral("--user"), granted.value(QStringLiteral("number")).toString()});
    EXPECT_EQ(allowed.exitCode, 0) << allowed;
}

} // namespace
} // namespace ledgora::test
