/*
 * Tests the report commands, the migrate command and spreadsheet export on a small fixed history.
 * The fixture opens 100 in cash and adds one partner and one staff member. It then posts a 40
 * receipt on 2026-01-04 by the admin, and a 60 receipt and a 25 cash expense on the working date
 * by the staff member, so every count and balance checked below follows from those three postings.
 * reportsOf() gathers a fixed set of reports as compact JSON, which the migration test compares
 * before and after moving the books to a server and back.
 */
#include "CliFixture.h"
#include "datacare/BooksMigration.h"

#include <QFileInfo>

namespace ledgora::test {
namespace {

// Two receipts from one partner on two days, one by each handler, and a cash expense.
class CliReports : public CliBooks {
protected:
    // The partner number as addPartner returned it; receipts and partner-ledger use it.
    QString partner;

    void SetUp() override {
        CliBooks::SetUp();
        open(QStringLiteral("100"), QStringLiteral("0"));
        partner = addPartner(QStringLiteral("甲公司"), QStringLiteral("C00000001"));
        // Staff number 10231 gives the handler text "10231-" plus the name, which the later
        // postings use.
        ok({QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("张三"),
            QStringLiteral("--number"), QStringLiteral("10231")});
        postOn(QStringLiteral("2026-01-04"), QStringLiteral("收款单"), Admin, QStringLiteral("现金"),
               QStringLiteral("40"));
        postOn(Today, QStringLiteral("收款单"), QStringLiteral("10231-张三"), QStringLiteral("现金"),
               QStringLiteral("60"));
        postOn(Today, QStringLiteral("现金支出"), QStringLiteral("10231-张三"), QStringLiteral("房租"),
               QStringLiteral("25"));
    }

    void postOn(const QString &date, const QString &kind, const QString &handler, const QString &subject,
                const QString &amount) {
        QJsonObject v{{QStringLiteral("kind"), kind},
                      {QStringLiteral("date"), date},
                      {QStringLiteral("handler"), handler},
                      {QStringLiteral("lines"), QJsonArray{line(subject, amount)}},
                      {QStringLiteral("confirm"), true}};
        // Only receipts carry the partner, so the expense stays out of the partner's ledger.
        if (kind == QStringLiteral("收款单"))
            v.insert(QStringLiteral("partner"), partner);
        const CliRun run = post(v);
        ASSERT_EQ(run.exitCode, 0) << run;
    }
};

TEST_F(CliReports, RangesAndHandlersNarrowTheRows) {
    const QStringList day = {QStringLiteral("--from"), Today, QStringLiteral("--to"), Today};
    const QJsonObject cash = ok(QStringList{QStringLiteral("ledger"), QStringLiteral("cash")} + day);
    EXPECT_EQ(cash.value(QStringLiteral("rows")).toArray().size(), 2);
    // On the working date the cash rows are the 60 receipt and the 25 expense, and the balance is
    // 100 + 40 + 60 - 25 = 175.
    EXPECT_EQ(cash.value(QStringLiteral("balance")), QStringLiteral("175"));

    const QJsonObject all = ok(QStringList{QStringLiteral("journal")} + day);
    EXPECT_EQ(all.value(QStringLiteral("received")), QStringLiteral("60"));
    EXPECT_EQ(all.value(QStringLiteral("paid")), QStringLiteral("25"));
    // The journal's cash is received minus paid, 60 - 25 = 35; the 40 receipt falls outside the
    // day.
    EXPECT_EQ(all.value(QStringLiteral("cash")), QStringLiteral("35"));
    const QJsonObject admin =
        ok(QStringList{QStringLiteral("journal"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
                       QStringLiteral("--to"), Today, QStringLiteral("--handler"), Admin});
    // Over the month, filtering by the admin leaves only the 40 receipt and no payments, since the
    // staff member handled the expense.
    ASSERT_EQ(admin.value(QStringLiteral("receipts")).toArray().size(), 1);
    EXPECT_EQ(admin.value(QStringLiteral("receipts")).toArray()[0][QStringLiteral("amount")],
              QStringLiteral("40"));
    EXPECT_TRUE(admin.value(QStringLiteral("payments")).toArray().isEmpty());

    EXPECT_EQ(ok({QStringLiteral("partner-ledger"), partner}).value(QStringLiteral("rows")).toArray().size(),
              2);
    const QJsonArray today = ok(QStringList{QStringLiteral("partner-ledger"), partner} + day)
                                 .value(QStringLiteral("rows"))
                                 .toArray();
    ASSERT_EQ(today.size(), 1);
    // On the working date the partner's balance is -100, with both receipts, 40 and 60, counted
    // against it.
    EXPECT_EQ(today[0][QStringLiteral("balance")], QStringLiteral("-100"));

    // Each of these ends with exit code 2: a ledger with no range, an unknown account, a --from
    // without --to, and a date not in year-month-day form.
    for (const QStringList &bad :
         {QStringList{QStringLiteral("ledger"), QStringLiteral("cash")},
          QStringList{QStringLiteral("ledger"), QStringLiteral("safe")} + day,
          QStringList{QStringLiteral("partner-ledger"), partner, QStringLiteral("--from"), Today},
          QStringList{QStringLiteral("journal"), QStringLiteral("--from"), QStringLiteral("5.1.2026"),
                      QStringLiteral("--to"), Today}})
        EXPECT_EQ(cli(bad).exitCode, 2) << bad.join(u' ').toStdString();
}

// Every report the books give, as ledgora-cli prints it.
QStringList reportsOf(const std::function<QJsonObject(const QStringList &)> &ok) {
    // A fixed January range, so each set of books is asked for exactly the same reports.
    const QStringList range = {QStringLiteral("--from"), QStringLiteral("2026-01-01"), QStringLiteral("--to"),
                               QStringLiteral("2026-01-31")};
    QStringList out;
    for (const QStringList &report :
         {QStringList{QStringLiteral("ledger"), QStringLiteral("cash")} + range,
          QStringList{QStringLiteral("ledger"), QStringLiteral("bank")} + range,
          QStringList{QStringLiteral("partners")}, QStringList{QStringLiteral("journal")} + range})
        out << QString::fromUtf8(QJsonDocument(ok(report)).toJson(QJsonDocument::Compact));
    return out;
}

TEST_F(CliReports, MigrateCarriesTheBooksOntoAServerAndBackWithEveryReportAsItWas) {
    if (booksOnServer())
        GTEST_SKIP() << "the round trip starts from the file books";
    LEDGORA_NEED_TEST_SERVER();
    const auto okHere = [this](const QStringList &arguments) { return ok(arguments); };
    const QStringList before = reportsOf(okHere);

    ServerDatabase target;
    // Copies the file books into the empty server database the test just made.
    const CliRun there = cli({QStringLiteral("migrate"), QStringLiteral("--to"), target.url()});
    ASSERT_EQ(there.exitCode, 0) << there;
    const QJsonObject copied = there.json();
    EXPECT_GT(copied.value(QStringLiteral("rows")).toInteger(), 0);
    qint64 tableRows = 0;
    for (const QJsonValue rows : copied.value(QStringLiteral("tables")).toObject())
        tableRows += rows.toInteger();
    // The per-table counts in "tables" must add up to the reported total of rows.
    EXPECT_EQ(tableRows, copied.value(QStringLiteral("rows")).toInteger());
    EXPECT_GT(copied.value(QStringLiteral("tables"))[QStringLiteral("customer_lsz_xj")].toInteger(), 0);
    EXPECT_EQ(copied.value(QStringLiteral("balances"))[QStringLiteral("partners")].toInteger(), 1);
    // --database points straight at the server books, with no program folder.
    const QStringList onServer = {QStringLiteral("--database"), target.url(), QStringLiteral("--today"),
                                  Today};
    const auto okThere = [&](const QStringList &arguments) {
        const CliRun run = bare(onServer + arguments);
        EXPECT_EQ(run.exitCode, 0) << run;
        return run.json();
    };
    EXPECT_EQ(reportsOf(okThere), before);

    // The server books, written to, then back into a new program folder.
    const CliRun again = cli({QStringLiteral("migrate"), QStringLiteral("--to"), target.url()});
    // The server now holds books, so a second migrate into it is refused, with a message built
    // from the masked URL.
    EXPECT_EQ(again.exitCode, 1) << again;
    EXPECT_EQ(again.error(), BooksMigration::TargetNotEmptyText.arg(PostgresDatabase::masked(target.url())));
    TempDir back;
    const QString folder = back.filePath(QStringLiteral("books"));
    // Migrates the server books into a new folder, which migrate creates under the scratch
    // directory.
    const CliRun returned =
        bare(onServer + QStringList{QStringLiteral("migrate"), QStringLiteral("--to"), folder});
    ASSERT_EQ(returned.exitCode, 0) << returned;
    const auto okBack = [&](const QStringList &arguments) {
        const CliRun run =
            bare(QStringList{QStringLiteral("--home"), folder, QStringLiteral("--today"), Today} + arguments);
        EXPECT_EQ(run.exitCode, 0) << run;
        return run.json();
    };
    EXPECT_EQ(reportsOf(okBack), before);
    const CliRun onto =
        bare(onServer + QStringList{QStringLiteral("migrate"), QStringLiteral("--to"), folder});
    // The folder now holds books, so migrating into it again is refused as well.
    EXPECT_EQ(onto.exitCode, 1) << onto;
}

TEST_F(CliReports, EveryReportExportsToASpreadsheet) {
    const QStringList day = {QStringLiteral("--from"), Today, QStringLiteral("--to"), Today};
    // Each report's arguments and the row count its export must report.
    const struct {
        QStringList arguments;
        qint64 rows;
    } cases[] = {
        {QStringList{QStringLiteral("cash")} + day, 2},
        {QStringList{QStringLiteral("bank")} + day, 0},
        {{QStringLiteral("partners")}, 1},
        {{QStringLiteral("partner-ledger"), partner}, 2},
        {QStringList{QStringLiteral("journal")} + day, 2},
    };
    for (const auto &c : cases) {
        // Each file is named after the report's first argument, such as cash.xlsx.
        const QString file = home.filePath(c.arguments.first() + QStringLiteral(".xlsx"));
        const CliRun run = cli(QStringList{QStringLiteral("export")} + c.arguments +
                               QStringList{QStringLiteral("--out"), file});
        EXPECT_EQ(run.exitCode, 0) << run;
        EXPECT_EQ(run.json().value(QStringLiteral("rows")).toInteger(), c.rows) << run;
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    }
    // A folder that does not exist makes the export fail with exit code 1 and a message starting
    // with the export-failure text.
    const CliRun nowhere = cli({QStringLiteral("export"), QStringLiteral("partners"), QStringLiteral("--out"),
                                home.filePath(QStringLiteral("no/such/dir/p.xlsx"))});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(nowhere.error().startsWith(QStringLiteral("导出失败"))) << nowhere;
    // Without --out the run ends with exit code 2, and asking to export drafts ends with 2 as
    // well.
    EXPECT_EQ(cli({QStringLiteral("export"), QStringLiteral("partners")}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("export"), QStringLiteral("drafts"), QStringLiteral("--out"),
                   QStringLiteral("x")})
                  .exitCode,
              2);
}

} // namespace
} // namespace ledgora::test
