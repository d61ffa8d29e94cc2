/*
 * Drives the command-line tool end to end against the fixture's books to check its help text, exit
 * codes, first-time setup, file modes, login and rights checks, settings and opening balances.
 * Each test runs the tool through the fixture's runners and reads the exit code, the JSON on
 * stdout and the error text. It then checks the books through further runs such as balance or
 * partners. The exit codes seen here are 0 for success, 1 for a refusal by the rules, 2 for a
 * usage error, 3 for a login or rights denial and 4 for an engine failure. Tests that need a fresh
 * or empty home make their own TempDir and pass it with --home.
 */
#include "CliFixture.h"
#include "support/FileModes.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ledgora::test {
namespace {

using CliSetup = CliBooks;

// The loop checks that each command name appears after two spaces. The e.g. prefix is looked for
// in the whole help text, not beside that command.
TEST_F(CliSetup, HelpListsEveryCommandWithAnExample) {
    const CliRun help = bare({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    // Commands of two words are matched as whole strings, such as "setting get".
    for (const char *command : {"init", "setting get", "setting set", "opening", "category add",
                                "partner add", "group add", "staff add", "post", "draft", "reverse", "ledger",
                                "partners", "partner-ledger", "journal", "export"})
        EXPECT_TRUE(text.contains(QStringLiteral("e.g. ledgora-cli ")) &&
                    text.contains(QStringLiteral("  ") + QString::fromUtf8(command)))
            << command;
    EXPECT_TRUE(text.contains(QStringLiteral("Exit codes")));

    // All of these are usage errors with exit 2: no arguments, an unknown command, an unknown
    // option, and a --today with month 13, which is no valid date.
    EXPECT_EQ(bare({}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("frobnicate")}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("partners"), QStringLiteral("--bogus"), QStringLiteral("1")}).exitCode, 2);
    EXPECT_EQ(bare({QStringLiteral("--home"), home.path(), QStringLiteral("--today"),
                    QStringLiteral("2026-13-01"), QStringLiteral("partners")})
                  .exitCode,
              2);
}

// The example makes a clerk who can log in and use the reports it grants.
TEST_F(CliSetup, TheStaffExampleMakesAUserWhoCanLogIn) {
    // The example is read from the live help text, so editing that example changes what this test
    // runs.
    const QString help = QString::fromUtf8(bare({QStringLiteral("--help")}).out);
    const QString prefix = QStringLiteral("e.g. ledgora-cli staff add ");
    const qsizetype at = help.indexOf(prefix);
    ASSERT_GE(at, 0) << help.toStdString();
    // The example runs from just after the prefix to the end of its help line. For instance, a
    // line "e.g. ledgora-cli staff add --name x" would give "--name x".
    const QString example = help.mid(at + prefix.size(), help.indexOf(u'\n', at) - at - prefix.size());
    // The example is split on single spaces, so it must not hold quoted arguments that contain
    // spaces.
    const QJsonObject made = ok(QStringList{QStringLiteral("staff"), QStringLiteral("add")} +
                                example.split(u' ', Qt::SkipEmptyParts));
    // The staff number that staff add returns becomes the --user login for the check run.
    const QStringList clerk = {QStringLiteral("--user"), made.value(QStringLiteral("number")).toString()};
    const CliRun run = cli({QStringLiteral("partners")}, {}, clerk);
    EXPECT_EQ(run.exitCode, 0) << example.toStdString() << run;
}

TEST_F(CliSetup, InitNeverTouchesExistingBooksAndOtherCommandsNeedThem) {
    // The fixture has already made books here, so a second init is a refusal by the rules with
    // exit 1 and a non-empty error.
    const CliRun again = cli({QStringLiteral("init")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_FALSE(again.error().isEmpty());

    // In a home with no books, any other command is a usage error whose message points to init.
    TempDir empty;
    const CliRun none = bare({QStringLiteral("--home"), empty.path(), QStringLiteral("partners")});
    EXPECT_EQ(none.exitCode, 2) << none;
    EXPECT_TRUE(none.errText().contains(QStringLiteral("init")));
}

TEST_F(CliSetup, InitMakesTheBooksPrivate) {
    // UsualUmask is held in scope for the whole test, around both the init run and the mode
    // checks.
    UsualUmask umask;
    TempDir fresh;
    const CliRun made = bare({QStringLiteral("--home"), fresh.path(), QStringLiteral("init")});
    ASSERT_EQ(made.exitCode, 0) << made;
    const QString data = fresh.filePath(QStringLiteral("data"));
    // The data directory must be owner-only (0700). Every file in it, hidden ones included, must
    // be owner read-write (0600).
    EXPECT_EQ(modeOf(data), 0700);
    int files = 0;
    // files is counted in the for-increment after each checked entry, so it ends as the number of
    // files seen.
    for (QDirIterator it(data, QDir::Files | QDir::Hidden); it.hasNext(); ++files)
        EXPECT_EQ(modeOf(it.next()), 0600) << it.filePath().toStdString();
    // init must leave exactly four files in the data directory.
    EXPECT_EQ(files, 4);
}

TEST_F(CliSetup, EmptyOrReadOnlyBooksAreNeverTouched) {
    // books is the database file that the fixture made. Side files named after it with -wal and
    // -shm suffixes must not be left behind by a failed run.
    const QString books = home.filePath(QStringLiteral("data/data.dat"));
    const QStringList ledger = {QStringLiteral("ledger"), QStringLiteral("cash"),
                                QStringLiteral("--from"), Today,
                                QStringLiteral("--to"),   Today};
    auto expectNothingLeft = [&](const char *name) {
        EXPECT_FALSE(QFile::exists(books + QStringLiteral("-wal"))) << name;
        EXPECT_FALSE(QFile::exists(books + QStringLiteral("-shm"))) << name;
    };

    // The engine refuses to open them: an engine failure (4), not a refusal by the rules.
    QFile::setPermissions(books, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The check repeats on a second run, which meets the same read-only file after the first
    // failure.
    for (int run = 0; run < 2; ++run) {
        const CliRun failed = cli(ledger);
        EXPECT_EQ(failed.exitCode, 4) << failed;
        EXPECT_TRUE(failed.error().contains(QStringLiteral("只读"))) << failed;
        expectNothingLeft("read-only");
    }
    // Owner write permission is given back before the resize, which has to write to the file to
    // truncate it.
    QFile::setPermissions(books, QFile::ReadOwner | QFile::WriteOwner);

    // A zero-length books file counts as damaged: exit 4 with the damage message.
    QFile(books).resize(0);
    const CliRun empty = cli(ledger);
    EXPECT_EQ(empty.exitCode, 4) << empty;
    EXPECT_TRUE(empty.error().contains(QStringLiteral("已损坏"))) << empty;
    // No raw engine text may reach stdout or stderr: no table name, no SQL, no engine error
    // phrase.
    for (const char *engineWords : {"customer_members", "SELECT", "no such table", "malformed"})
        EXPECT_FALSE(empty.out.contains(engineWords) || empty.err.contains(engineWords))
            << engineWords << empty;
    // The failed run must not write to the empty file, so its size stays 0.
    EXPECT_EQ(QFileInfo(books).size(), 0);
    expectNothingLeft("empty");
}

TEST_F(CliSetup, LoginFailuresAndMissingRightsAreDenied) {
    // A wrong password for admin is a login denial with exit 3 and nothing on stdout.
    const CliRun wrong = cli({QStringLiteral("partners")}, {},
                             {QStringLiteral("--user"), QStringLiteral("admin"), QStringLiteral("--password"),
                              QStringLiteral("not-it")});
    EXPECT_EQ(wrong.exitCode, 3);
    EXPECT_TRUE(wrong.errText().contains(QStringLiteral("职员编号或密码不正确"))) << wrong;
    EXPECT_TRUE(wrong.out.isEmpty());

    // A clerk who may log in and read the reports, and nothing else.
    ok({QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("李四"),
        QStringLiteral("--number"), QStringLiteral("10231"), QStringLiteral("--rights"),
        QStringLiteral("允许当前选择的员工登录Ledgoraqx,统计与报表qx")});
    // The clerk logs in by number alone; no --password is passed.
    const QStringList clerk = {QStringLiteral("--user"), QStringLiteral("10231")};
    EXPECT_EQ(cli({QStringLiteral("partners")}, {}, clerk).exitCode, 0);
    // Each case is a command the clerk lacks the right for, with its stdin where it reads one, and
    // the name of that right. The denial message must contain that name.
    struct Case {
        QStringList arguments;
        QByteArray input;
        const char *right;
    };
    // One cash line of 1 is enough; post and draft both need the receipt right the clerk lacks.
    const QByteArray receipt = R"({"kind": "收款单", "lines": [{"subject": "现金", "amount": "1"}]})";
    const Case cases[] = {
        {{QStringLiteral("setting"), QStringLiteral("get"), QStringLiteral("okandprint")}, {}, "系统设置qx"},
        {{QStringLiteral("opening"), QStringLiteral("--cash"), QStringLiteral("1"), QStringLiteral("--bank"),
          QStringLiteral("1")},
         {},
         "期初建帐qx"},
        {{QStringLiteral("category"), QStringLiteral("add"), QStringLiteral("--parent"), QStringLiteral("47"),
          QStringLiteral("--name"), QStringLiteral("x")},
         {},
         "科目设置qx"},
        {{QStringLiteral("group"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("x")},
         {},
         "往来单位qx"},
        {{QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("x")},
         {},
         "内部职员qx"},
        {{QStringLiteral("post"), QStringLiteral("-")}, receipt, "收款单qx"},
        {{QStringLiteral("draft"), QStringLiteral("-")}, receipt, "收款单qx"},
    };
    for (const Case &c : cases) {
        const CliRun run = cli(c.arguments, c.input, clerk);
        EXPECT_EQ(run.exitCode, 3) << c.right << run;
        EXPECT_TRUE(run.errText().contains(QString::fromUtf8(c.right))) << run;
    }

    // Staff added with no --rights lack the login right, so even a report run is denied with exit
    // 3.
    const CliRun noLogin = cli({QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--name"),
                                QStringLiteral("王六"), QStringLiteral("--number"), QStringLiteral("10232")});
    ASSERT_EQ(noLogin.exitCode, 0);
    const CliRun refused =
        cli({QStringLiteral("partners")}, {}, {QStringLiteral("--user"), QStringLiteral("10232")});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.errText().contains(QStringLiteral("你的帐号没有权限登录本软件"))) << refused;
}

TEST_F(CliSetup, SettingsReadAndWriteOneKeyButLeaveTheBooksKeysAlone) {
    // set echoes the stored value, and the following get reads the same value back.
    EXPECT_EQ(ok({QStringLiteral("setting"), QStringLiteral("set"), QStringLiteral("okandprint"),
                  QStringLiteral("1")})
                  .value(QStringLiteral("value")),
              QStringLiteral("1"));
    EXPECT_EQ(ok({QStringLiteral("setting"), QStringLiteral("get"), QStringLiteral("okandprint")})
                  .value(QStringLiteral("value")),
              QStringLiteral("1"));
    // The reminder limits are amounts, stored as the settings window stores them.
    EXPECT_EQ(ok({QStringLiteral("setting"), QStringLiteral("set"), QStringLiteral("ysksx"),
                  QStringLiteral("5000.5")})
                  .value(QStringLiteral("value")),
              QStringLiteral("5000.50"));
    // A limit that is not an amount is refused by the rules with exit 1, and the message begins
    // with the limit's name.
    const CliRun badLimit = cli(
        {QStringLiteral("setting"), QStringLiteral("set"), QStringLiteral("yfksx"), QStringLiteral("lots")});
    EXPECT_EQ(badLimit.exitCode, 1);
    EXPECT_TRUE(badLimit.error().startsWith(QStringLiteral("应付款上限"))) << badLimit;

    // Unknown keys are usage errors for get and set alike.
    EXPECT_EQ(cli({QStringLiteral("setting"), QStringLiteral("get"), QStringLiteral("nosuchkey")}).exitCode,
              2);
    EXPECT_EQ(cli({QStringLiteral("setting"), QStringLiteral("set"), QStringLiteral("nosuchkey"),
                   QStringLiteral("1")})
                  .exitCode,
              2);
    // yecash is one of the books' own keys. setting set refuses it as a usage error, and the cash
    // balance stays 0.
    EXPECT_EQ(cli({QStringLiteral("setting"), QStringLiteral("set"), QStringLiteral("yecash"),
                   QStringLiteral("99")})
                  .exitCode,
              2);
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("0"));
}

TEST_F(CliSetup, OpeningSetsTheBalancesUntilTheFirstPosting) {
    // The first opening sets cash to 1000 and bank to 25000.5 and stores the company name. Its
    // output echoes the figures.
    const QJsonObject figures =
        ok({QStringLiteral("opening"), QStringLiteral("--cash"), QStringLiteral("1000"),
            QStringLiteral("--bank"), QStringLiteral("25000.5"), QStringLiteral("--company"),
            QStringLiteral("示例商行")});
    EXPECT_EQ(figures.value(QStringLiteral("cash")), QStringLiteral("1000"));
    EXPECT_EQ(figures.value(QStringLiteral("company")), QStringLiteral("示例商行"));
    EXPECT_EQ(balance(QStringLiteral("bank")), QStringLiteral("25000.5"));
    // A later run without company options keeps the stored details.
    EXPECT_EQ(ok({QStringLiteral("opening"), QStringLiteral("--cash"), QStringLiteral("800"),
                  QStringLiteral("--bank"), QStringLiteral("0")})
                  .value(QStringLiteral("company")),
              QStringLiteral("示例商行"));

    // Each case is a cash figure, the exit code it should give and the exact error. "1.005" has
    // three decimals, so it is a usage error with an empty rules message.
    struct Case {
        const char *cash;
        int exitCode;
        const char *error;
    };
    for (const Case &c :
         {Case{"-5", 1, "期初金额不能为负数"}, Case{"abc", 1, "金额格式不正确"}, Case{"1.005", 2, ""}}) {
        const CliRun run = cli({QStringLiteral("opening"), QStringLiteral("--cash"),
                                QString::fromUtf8(c.cash), QStringLiteral("--bank"), QStringLiteral("0")});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.cash << run;
        EXPECT_EQ(run.error(), QString::fromUtf8(c.error)) << c.cash;
    }
    // None of the refused runs changed the 800 set by the second opening.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("800"));

    // Posting one voucher puts the books into formal use, after which opening is refused.
    const QString partner = addPartner(QStringLiteral("甲公司"), QStringLiteral("C00000001"));
    const CliRun posted =
        post({{QStringLiteral("kind"), QStringLiteral("收款单")},
              {QStringLiteral("partner"), partner},
              {QStringLiteral("handler"), Admin},
              {QStringLiteral("lines"), QJsonArray{line(QStringLiteral("现金"), QStringLiteral("1"))}},
              {QStringLiteral("confirm"), true}});
    ASSERT_EQ(posted.exitCode, 0) << posted;
    const CliRun frozen = cli({QStringLiteral("opening"), QStringLiteral("--cash"), QStringLiteral("5"),
                               QStringLiteral("--bank"), QStringLiteral("5")});
    EXPECT_EQ(frozen.exitCode, 1);
    EXPECT_EQ(frozen.error(), QStringLiteral("帐套已经正式使用，期初数据不允许修改"));
    // The receipt of 1 lands on the 800 opening, giving 801, and the refused opening changed
    // nothing.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("801"));
}

} // namespace
} // namespace ledgora::test
