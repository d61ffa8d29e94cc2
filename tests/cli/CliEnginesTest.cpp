/*
 * Replays one history of commands on two sets of books, the fixture's own folder and a second
 * folder whose books live on the test server, and checks after each command that both print the
 * same. both() runs a command on each side, strips the fields that differ by design, and compares
 * the exit code together with the compact JSON. postBoth() feeds a voucher to both sides through
 * standard input. The single test walks through setup, a partner import, postings, a draft, a
 * reversal, closing and undoing a month, and closing the year, running the same reports after each
 * stage.
 */
#include "CliFixture.h"

#include <QFile>

namespace ledgora::test {
namespace {

// One history written into the file books and into server books, command by command: every command and
// every report prints the same on both engines.
class CliEngines : public CliBooks {
protected:
    TempDir serverHome;
    // Optional, so the server database is only made once SetUp knows the run keeps its books in
    // files and that a test server is there.
    std::optional<ServerDatabase> serverBooks;

    void SetUp() override {
        // When the whole run already keeps its books on the server, both sides would use the same
        // engine, so the test is skipped.
        if (booksOnServer())
            GTEST_SKIP() << "compares the two engines itself";
        LEDGORA_NEED_TEST_SERVER();
        CliBooks::SetUp();
        serverBooks.emplace();
        // The server is named in serverHome before init, so init lays the second books out on the
        // server.
        TestHome::nameServer(serverHome.path(), serverBooks->url());
        const CliRun made = bare({QStringLiteral("--home"), serverHome.path(), QStringLiteral("init")});
        ASSERT_EQ(made.exitCode, 0) << made;
    }

    // Runs the command on both books; what differs between engines by design (a year-end's random code,
    // the file's compaction) is left out of the comparison.
    QJsonObject both(const QStringList &arguments, const QByteArray &input = QByteArray()) {
        const CliRun onFile = cli(arguments, input);
        // The server side gets the same --today that cli() adds on the file side, so dates in both
        // outputs agree.
        const CliRun onServer =
            bare(QStringList{QStringLiteral("--home"), serverHome.path(), QStringLiteral("--today"), Today} +
                     arguments,
                 input);
        // Each run becomes its exit code, a space and its compact JSON, for example "0 {...}", so
        // a differing exit code or field shows up in one string.
        const auto comparable = [](const CliRun &run) {
            QJsonObject out = run.json();
            out.remove(QStringLiteral("code"));
            out.remove(QStringLiteral("compacted"));
            return QString::number(run.exitCode) + QLatin1Char(' ') +
                   QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
        };
        EXPECT_EQ(comparable(onServer), comparable(onFile)) << arguments.join(u' ').toStdString();
        // The file run must also succeed, since two runs that fail alike would otherwise pass the
        // comparison.
        EXPECT_EQ(onFile.exitCode, 0) << onFile;
        // Returns the file side's document; the test takes the receipt number from it and passes
        // that number to both sides, which holds because the two post outputs were just compared
        // equal.
        return onFile.json();
    }
    QJsonObject postBoth(const QJsonObject &voucher, const QString &command = QStringLiteral("post")) {
        // The "-" makes the tool read the voucher from standard input.
        return both({command, QStringLiteral("-")}, QJsonDocument(voucher).toJson());
    }
    void reportsOnBoth() {
        const QStringList month = {QStringLiteral("--from"), QStringLiteral("2026-01-01"),
                                   QStringLiteral("--to"), Today};
        both(QStringList{QStringLiteral("ledger"), QStringLiteral("cash")} + month);
        both(QStringList{QStringLiteral("ledger"), QStringLiteral("bank")} + month);
        both({QStringLiteral("partners")});
        both({QStringLiteral("partner-ledger"), QStringLiteral("C00000001")});
        both(QStringList{QStringLiteral("journal")} + month);
        both({QStringLiteral("months")});
        both({QStringLiteral("reminders")});
    }
    // The four fixed keys are inserted last and replace any key of the same name in more.
    static QJsonObject voucher(const QString &kind, const QJsonArray &lines, QJsonObject more = {}) {
        more.insert(QStringLiteral("kind"), kind);
        more.insert(QStringLiteral("handler"), Admin);
        more.insert(QStringLiteral("lines"), lines);
        more.insert(QStringLiteral("confirm"), true);
        return more;
    }
    static QJsonObject settlement(const QString &account, const QString &amount) {
        return {{QStringLiteral("account"), account}, {QStringLiteral("amount"), amount}};
    }
};

TEST_F(CliEngines, TheSameHistoryGivesTheSameBooksOnTheFileAndOnTheServer) {
    both({QStringLiteral("opening"), QStringLiteral("--cash"), QStringLiteral("1000"),
          QStringLiteral("--bank"), QStringLiteral("5000.5"), QStringLiteral("--company"),
          QStringLiteral("某公司")});
    both({QStringLiteral("group"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("华东")});
    // Each partner's name takes the last digit of its number, giving 公司1 and 公司2.
    for (const char *number : {"C00000001", "C00000002"})
        both({QStringLiteral("partner"), QStringLiteral("add"), QStringLiteral("--name"),
              QStringLiteral("公司") + QString::fromLatin1(number).right(1), QStringLiteral("--contact"),
              QStringLiteral("王五"), QStringLiteral("--number"), QString::fromLatin1(number)});
    const QString sheet = home.filePath(QStringLiteral("客户.csv"));
    QFile csv(sheet);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The second data row has no contact name, so both engines must report the same outcome for an
    // incomplete row.
    csv.write(QStringLiteral("编号,客户名称,单位名称\nC3,张三,华兴\nC4,,缺联系人\n").toUtf8());
    csv.close();
    both({QStringLiteral("import"), QStringLiteral("partners"), sheet});
    reportsOnBoth();

    const QString p = QStringLiteral("C00000001");
    const QString q = QStringLiteral("C00000002");
    const QJsonObject receipt =
        postBoth(voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("300"))},
                         {{QStringLiteral("partner"), p}}));
    postBoth(voucher(QStringLiteral("付款单"), {line(QStringLiteral("银行存款"), QStringLiteral("50"))},
                     {{QStringLiteral("partner"), q}}));
    postBoth(voucher(
        QStringLiteral("收入单"), {line(QStringLiteral("销售收入"), QStringLiteral("100"))},
        {{QStringLiteral("partner"), p},
         {QStringLiteral("settlement"), settlement(QStringLiteral("银行存款"), QStringLiteral("80"))}}));
    postBoth(voucher(QStringLiteral("现金支出"), {line(QStringLiteral("房租"), QStringLiteral("12.34"))}));
    postBoth(
        voucher(QStringLiteral("往来支出"), {line(QStringLiteral("房租"), QStringLiteral("800"))},
                {{QStringLiteral("partner"), q},
                 {QStringLiteral("settlement"), settlement(QStringLiteral("现金"), QStringLiteral("500"))}}));
    postBoth(voucher(QStringLiteral("提现转帐"),
                     {QJsonObject{{QStringLiteral("from"), QStringLiteral("银行存款")},
                                  {QStringLiteral("to"), QStringLiteral("现金")},
                                  {QStringLiteral("amount"), QStringLiteral("1000")}}}));
    // Saved through the draft command instead of post.
    postBoth(voucher(QStringLiteral("收款单"), {line(QStringLiteral("现金"), QStringLiteral("9"))},
                     {{QStringLiteral("partner"), q}}),
             QStringLiteral("draft"));
    // Reverses the first receipt by the number the file books gave it.
    both({QStringLiteral("reverse"), receipt.value(QStringLiteral("number")).toString()});
    reportsOnBoth();

    const QStringList closeMonth = {
        QStringLiteral("close-month"), QStringLiteral("--date"), Today,
        QStringLiteral("--name"),      QStringLiteral("一月上"), QStringLiteral("--yes")};
    both(closeMonth);
    reportsOnBoth();
    both({QStringLiteral("statement"), QStringLiteral("一月上")});
    // Undoing the month asks for the default admin password, which is taken from Config.
    both({QStringLiteral("--password"), Config().defaultAdminPassword(), QStringLiteral("undo-month"),
          QStringLiteral("--yes")});
    // The year close prints a random code, which comparable() leaves out.
    both({QStringLiteral("close-year"), QStringLiteral("--date"), Today, QStringLiteral("--name"),
          QStringLiteral("2026年"), QStringLiteral("--yes")});
    reportsOnBoth();
}

} // namespace
} // namespace ledgora::test
