/*
 * Runs month-end, year-end and the undo of a month-end through the command-line tool, and checks
 * what each refuses, what it stores and the exit code it gives. The fixture opens books with 100
 * in cash and posts a receipt of 40 into cash, for 140. monthNames() lists the settled months
 * through the months command. closeMonth() builds a month-end command without --yes, so a test
 * adds that flag when it wants the settlement to run. Exit 1 is a refusal by the rules, 3 a
 * missing right or password, and 4 an engine failure.
 */
#include "CliFixture.h"

namespace ledgora::test {
namespace {

// Books opened with cash and one posted receipt, so that they are in use.
class CliClosing : public CliBooks {
protected:
    void SetUp() override {
        CliBooks::SetUp();
        // 100 in cash and nothing in the bank. The receipt of 40 below brings cash to 140, the
        // figure that the stored statement and the year-end test both check.
        open(QStringLiteral("100"), QStringLiteral("0"));
        const QString partner = addPartner(QStringLiteral("甲公司"), QStringLiteral("C00000001"));
        const CliRun run =
            post({{QStringLiteral("kind"), QStringLiteral("收款单")},
                  {QStringLiteral("date"), QStringLiteral("2026-01-02")},
                  {QStringLiteral("partner"), partner},
                  {QStringLiteral("handler"), Admin},
                  {QStringLiteral("lines"), QJsonArray{line(QStringLiteral("现金"), QStringLiteral("40"))}},
                  {QStringLiteral("confirm"), true}});
        ASSERT_EQ(run.exitCode, 0) << run;
    }
    QStringList monthNames() {
        QStringList out;
        for (const QJsonValue &month :
             ok({QStringLiteral("months")}).value(QStringLiteral("months")).toArray())
            out.append(month[QStringLiteral("name")].toString());
        return out;
    }
    QStringList closeMonth(const QString &date, const QString &name) {
        return {QStringLiteral("close-month"), QStringLiteral("--date"), date, QStringLiteral("--name"),
                name};
    }
};

TEST_F(CliClosing, MonthEndAsksThenSettlesAndTheUndoNeedsThePassword) {
    // Without --yes the month-end only asks to be confirmed again, and no month is settled.
    const CliRun unasked = cli(closeMonth(Today, QStringLiteral("一月上")));
    EXPECT_EQ(unasked.exitCode, 1) << unasked;
    EXPECT_EQ(unasked.error(), QStringLiteral("请再次确定进行月结算操作。"));
    EXPECT_TRUE(monthNames().isEmpty());

    const QJsonObject settled =
        ok(closeMonth(Today, QStringLiteral("一月上")) + QStringList{QStringLiteral("--yes")});
    EXPECT_EQ(settled.value(QStringLiteral("end")), Today);
    EXPECT_EQ(monthNames(), QStringList{QStringLiteral("一月上")});
    // A second month-end with a name already used is refused, even at a later date.
    const CliRun again = cli(closeMonth(QStringLiteral("2026-01-06"), QStringLiteral("一月上")) +
                             QStringList{QStringLiteral("--yes")});
    EXPECT_EQ(again.error(), QStringLiteral("该月名称已存在"));

    const QStringList undo = {QStringLiteral("undo-month"), QStringLiteral("--yes")};
    // The undo needs the super user's password. Giving none gets exit 3, and so does a wrong one.
    EXPECT_EQ(cli(undo).exitCode, 3);
    const CliRun wrong = cli(undo, {}, {QStringLiteral("--password"), QStringLiteral("nope")});
    EXPECT_EQ(wrong.exitCode, 3) << wrong;
    // The super user's password on fresh books, typed out.
    const CliRun undone = cli(undo, {}, {QStringLiteral("--password"), QStringLiteral("velqo")});
    EXPECT_EQ(undone.exitCode, 0) << undone;
    EXPECT_TRUE(monthNames().isEmpty());
}

// The statements a month-end stored, read back by the month's name.
TEST_F(CliClosing, StatementPrintsTheStoredStatementsOfASettledMonth) {
    ok(closeMonth(Today, QStringLiteral("一月上")) + QStringList{QStringLiteral("--yes")});
    const QJsonObject stored = ok({QStringLiteral("statement"), QStringLiteral("一月上")});
    EXPECT_EQ(stored.value(QStringLiteral("end")), Today);
    const QJsonArray profitLoss = stored.value(QStringLiteral("profitLoss")).toArray();
    ASSERT_FALSE(profitLoss.isEmpty());
    // The profit and loss rows start with the income heading, and the last row carries a
    // cumulative figure.
    EXPECT_EQ(profitLoss.first()[QStringLiteral("item")], QStringLiteral("【 收入类 】"));
    EXPECT_TRUE(profitLoss.last().toObject().contains(QStringLiteral("cumulative")));
    const QJsonArray assets = stored.value(QStringLiteral("assets")).toArray();
    // Cash on the stored statement is the 100 opening plus the 40 receipt.
    const QJsonObject cash{{QStringLiteral("item"), QStringLiteral("现金")},
                           {QStringLiteral("amount"), QStringLiteral("140.00")}};
    EXPECT_TRUE(assets.contains(cash)) << QJsonDocument(assets).toJson().toStdString();

    const CliRun unknown = cli({QStringLiteral("statement"), QStringLiteral("二月")});
    EXPECT_EQ(unknown.exitCode, 1) << unknown;
    EXPECT_EQ(unknown.error(), QStringLiteral("没有名为“二月”的结算月份。"));
}

TEST_F(CliClosing, UndoNeedsTheSuperUsersRightAsItsWindowDoes) {
    ok(closeMonth(Today, QStringLiteral("一月上")) + QStringList{QStringLiteral("--yes")});
    ok({QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("李四"),
        QStringLiteral("--number"), QStringLiteral("10231"), QStringLiteral("--rights"),
        QStringLiteral("允许当前选择的员工登录Ledgoraqx,月年结算qx")});
    const QStringList clerk = {QStringLiteral("--user"), QStringLiteral("10231")};
    const CliRun refused = cli({QStringLiteral("undo-month"), QStringLiteral("--yes")}, {}, clerk);
    EXPECT_EQ(refused.exitCode, 3) << refused;
    // The month-end right alone does not allow the undo. The message names the super user, and the
    // month stays settled.
    EXPECT_TRUE(refused.errText().contains(QStringLiteral("（admin）"))) << refused;
    EXPECT_EQ(monthNames(), QStringList{QStringLiteral("一月上")});
}

// The same month-end: refused by the rules before the engine is asked (1), then failed by the engine on a
// ledger page it cannot read (4), with the program's message either way and no month settled.
TEST_F(CliClosing, MonthEndTheEngineFailsExitsWithFourAndSettlesNothing) {
    garbleTable(QStringLiteral("customer_lsz_total"));
    const QStringList close = closeMonth(Today, QStringLiteral("一月上"));

    const CliRun unasked = cli(close);
    EXPECT_EQ(unasked.exitCode, 1) << unasked;
    EXPECT_EQ(unasked.error(), QStringLiteral("请再次确定进行月结算操作。"));

    const CliRun failed = cli(close + QStringList{QStringLiteral("--yes")});
    EXPECT_EQ(failed.exitCode, 4) << failed;
    EXPECT_EQ(failed.error(), Database::damagedMessage(home.filePath(QStringLiteral("data/data.dat"))))
        << failed;
    // The engine failure shows only the program's message; the raw error output stays empty.
    EXPECT_TRUE(failed.err.isEmpty()) << failed;
    EXPECT_TRUE(monthNames().isEmpty());
}

TEST_F(CliClosing, YearEndEmptiesTheRegisterAndCompacts) {
    const QJsonObject year =
        ok({QStringLiteral("close-year"), QStringLiteral("--date"), Today, QStringLiteral("--name"),
            QStringLiteral("2026年"), QStringLiteral("--yes")});
    // The year-end returns a code of ten characters and reports that the books were compacted.
    EXPECT_EQ(year.value(QStringLiteral("code")).toString().size(), 10);
    EXPECT_TRUE(year.value(QStringLiteral("compacted")).toBool());
    const QJsonObject cash = ok({QStringLiteral("ledger"), QStringLiteral("cash"), QStringLiteral("--from"),
                                 QStringLiteral("2026-01-01"), QStringLiteral("--to"), Today});
    // After the year-end the cash register is empty for the year, yet cash still reads 140,
    // carried as the balance.
    EXPECT_TRUE(cash.value(QStringLiteral("rows")).toArray().isEmpty());
    EXPECT_EQ(cash.value(QStringLiteral("balance")), QStringLiteral("140"));
}

// Fresh books, never opened: both settlements give the main window's answer.
using CliClosingFresh = CliBooks;

TEST_F(CliClosingFresh, BothSettlementsRefuseBooksNotInUse) {
    // Both commands get --yes, so the refusal comes from books that were never opened, not from a
    // missing confirmation.
    for (const char *command : {"close-month", "close-year"}) {
        const CliRun run = cli({QString::fromLatin1(command), QStringLiteral("--date"), Today,
                                QStringLiteral("--name"), QStringLiteral("一月"), QStringLiteral("--yes")});
        EXPECT_EQ(run.exitCode, 1) << command << run;
        EXPECT_EQ(run.error(), QStringLiteral("未开帐,不需要结算")) << command;
    }
}

} // namespace
} // namespace ledgora::test
