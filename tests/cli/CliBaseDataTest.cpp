/*
 * Checks through the command-line tool how base data is added: categories under a parent, partner
 * groups, partners, and staff with their rights. Each test adds a record, then repeats the command
 * with input the rules must refuse, and checks the exit code and the exact message. Exit 1 means a
 * rule refused the input; exit 2 comes from a command that lacks a required option. The category
 * test then posts a voucher on the new category, which shows that the category can be used at
 * once.
 */
#include "CliFixture.h"

#include <QRegularExpression>

namespace ledgora::test {
namespace {

using CliBaseData = CliBooks;

TEST_F(CliBaseData, CategoriesGoUnderTheTreeOfTheirParent) {
    const QStringList add = {QStringLiteral("category"), QStringLiteral("add")};
    const qint64 courier =
        ok(add + QStringList{QStringLiteral("--parent"), QStringLiteral("47"), QStringLiteral("--name"),
                             QStringLiteral("快递费"), QStringLiteral("--memo"), QStringLiteral("顺丰")})
            .value(QStringLiteral("id"))
            .toInteger();
    EXPECT_GT(courier, 59);
    ok(add + QStringList{QStringLiteral("--parent"), QStringLiteral("39"), QStringLiteral("--name"),
                         QStringLiteral("咨询收入")});

    struct Case {
        const char *parent;
        const char *name;
        const char *error;
    };
    // Each case is refused with exit 1: a name already under parent 47, a name already under
    // parent 39 (with its own message), parent 24, which is not accepted as a category, and a name
    // with special characters.
    for (const Case &c :
         {Case{"47", "快递费", "同一级别中不允许重复仓库名称"},
          Case{"39", "咨询收入", "同一级别中不允许重复名称"}, Case{"24", "零钱", "请选择一个类别"},
          Case{"47", "【坏】", "请不要使用特殊的字符"}}) {
        const CliRun run = cli(add + QStringList{QStringLiteral("--parent"), QString::fromUtf8(c.parent),
                                                 QStringLiteral("--name"), QString::fromUtf8(c.name)});
        EXPECT_EQ(run.exitCode, 1) << c.name << run;
        EXPECT_EQ(run.error(), QString::fromUtf8(c.error)) << c.name;
    }
    // Leaving out --parent gives exit 2, not the exit 1 of a rule refusal.
    EXPECT_EQ(cli(add + QStringList{QStringLiteral("--name"), QStringLiteral("x")}).exitCode, 2);

    // The new category takes expense lines at once.
    open(QStringLiteral("100"), QStringLiteral("0"));
    const CliRun spent = post({{QStringLiteral("kind"), QStringLiteral("现金支出")},
                               {QStringLiteral("handler"), Admin},
                               {QStringLiteral("lines"), QJsonArray{line(courier, QStringLiteral("12"))}},
                               {QStringLiteral("confirm"), true}});
    EXPECT_EQ(spent.exitCode, 0) << spent;
    // The books opened with 100 in cash, so the 12 posted on the new category leaves 88. The
    // balance comes back with no decimals.
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("88"));
}

TEST_F(CliBaseData, PartnersAndGroups) {
    const qint64 group = ok({QStringLiteral("group"), QStringLiteral("add"), QStringLiteral("--name"),
                             QStringLiteral("华东客户"), QStringLiteral("--parent"), QStringLiteral("22")})
                             .value(QStringLiteral("id"))
                             .toInteger();
    ASSERT_GT(group, 24);
    // The same group name under the same parent is refused.
    const CliRun twin = cli({QStringLiteral("group"), QStringLiteral("add"), QStringLiteral("--name"),
                             QStringLiteral("华东客户"), QStringLiteral("--parent"), QStringLiteral("22")});
    EXPECT_EQ(twin.exitCode, 1);
    EXPECT_EQ(twin.error(), QStringLiteral("同一级别中名称不允许重复"));

    const QJsonObject made = ok({QStringLiteral("partner"), QStringLiteral("add"), QStringLiteral("--name"),
                                 QStringLiteral("华兴贸易"), QStringLiteral("--contact"),
                                 QStringLiteral("王五"), QStringLiteral("--group"), QString::number(group)});
    // The generated partner number must take the form this pattern checks: a C followed by eight
    // characters in the pattern's range.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^C[0-8]{8}$"))
                    .match(made.value(QStringLiteral("number")).toString())
                    .hasMatch())
        << made.value(QStringLiteral("number")).toString().toStdString();
    // Found by its number and by its id alike.
    for (const QString &reference : {made.value(QStringLiteral("number")).toString(),
                                     QString::number(made.value(QStringLiteral("id")).toInteger())})
        EXPECT_EQ(ok({QStringLiteral("partner-ledger"), reference}).value(QStringLiteral("name")),
                  QStringLiteral("华兴贸易"));

    const QStringList add = {QStringLiteral("partner"), QStringLiteral("add"), QStringLiteral("--contact"),
                             QStringLiteral("王五")};
    struct Case {
        QStringList extra;
        const char *error;
    };
    // Three refusals: a number that `made` already holds, a reserved word used as the name, and a
    // group id that belongs to no group (the partner's own id is passed). Only the start of each
    // message is checked.
    const Case cases[] = {
        {{QStringLiteral("--name"), QStringLiteral("重号"), QStringLiteral("--number"),
          made.value(QStringLiteral("number")).toString()},
         "编号已存在"},
        {{QStringLiteral("--name"), QStringLiteral("合计")}, "单位名称不允许使用此类关键单词"},
        {{QStringLiteral("--name"), QStringLiteral("无组"), QStringLiteral("--group"),
          QString::number(made.value(QStringLiteral("id")).toInteger())},
         "没有找到相应的往来单位分类"},
    };
    for (const Case &c : cases) {
        const CliRun run = cli(add + c.extra);
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_TRUE(run.error().startsWith(QString::fromUtf8(c.error))) << run;
    }
    // Leaving out --contact is a usage error with exit 2.
    EXPECT_EQ(cli({QStringLiteral("partner"), QStringLiteral("add"), QStringLiteral("--name"),
                   QStringLiteral("缺联系人")})
                  .exitCode,
              2);
    const CliRun unknown = cli({QStringLiteral("partner-ledger"), QStringLiteral("C99999999")});
    EXPECT_EQ(unknown.exitCode, 1);
    // A partner number that was never given is refused with exit 1.
    EXPECT_EQ(unknown.error(), QStringLiteral("没有找到相应的往来单位"));
}

TEST_F(CliBaseData, StaffGetTheirRightsOrNothingAtAll) {
    const QJsonObject clerk =
        ok({QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("张三"),
            QStringLiteral("--rights"), QStringLiteral("收款单qx, 统计与报表qx")});
    // With no --number given, the member gets a generated number of five characters.
    EXPECT_EQ(clerk.value(QStringLiteral("number")).toString().size(), 5);
    // The rights list is split at the commas, and the space after the comma is dropped.
    EXPECT_EQ(clerk.value(QStringLiteral("rights")).toArray(),
              (QJsonArray{QStringLiteral("收款单qx"), QStringLiteral("统计与报表qx")}));

    // An unknown right undoes the member too: the number is still free afterwards.
    const QStringList add = {QStringLiteral("staff"), QStringLiteral("add"),      QStringLiteral("--name"),
                             QStringLiteral("李四"),  QStringLiteral("--number"), QStringLiteral("10231")};
    // The unknown right fails the add after the name and number were given, so the whole add must
    // roll back. The next command adds the same number without error, and only the one after it
    // finds the number taken.
    const CliRun bad = cli(add + QStringList{QStringLiteral("--rights"), QStringLiteral("收款单qx,飞行qx")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.error(), QStringLiteral("未知的权限：飞行qx"));
    EXPECT_EQ(cli(add).exitCode, 0);
    const CliRun twice = cli(add);
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_EQ(twice.error(), QStringLiteral("职员编号 10231 已存在"));
}

} // namespace
} // namespace ledgora::test
