/*
 * Checks the partner import from a CSV sheet: how many rows come in, and which rows the tool lists
 * as skipped, warned or renamed by record number. It also checks the errors for a missing file and
 * for a missing file argument.
 */
#include "CliFixture.h"

#include <QFile>

namespace ledgora::test {
namespace {

using CliImport = CliBooks;

TEST_F(CliImport, ImportsPartnersAndReportsSkippedWarnedAndRenamedRows) {
    // The existing C1 makes the imported C1 come in renamed as C1_.
    addPartner(QStringLiteral("老客户"), QStringLiteral("C1"));
    const QString file = home.filePath(QStringLiteral("客户.csv"));
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // Record 1 clashes on its number. Record 2 lacks its contact name and is skipped. Record 3 has
    // a quoted name containing a comma and a bank account saved as a number. So imported is 2:
    // records 1 and 3.
    csv.write(QStringLiteral("编号,客户名称,单位名称,银行帐号\nC1,张三,华兴,\nC2,,缺联系人,\n"
                             "C3,李四,\"北方, 有限\",6.22202E+18\n")
                  .toUtf8());
    csv.close();

    const QJsonObject done = ok({QStringLiteral("import"), QStringLiteral("partners"), file});
    EXPECT_EQ(done.value(QStringLiteral("imported")).toInt(), 2);
    EXPECT_EQ(
        done.value(QStringLiteral("skipped")).toArray(),
        (QJsonArray{QJsonObject{{QStringLiteral("record"), 2},
                                {QStringLiteral("message"),
                                 QStringLiteral("第2条记录必填项填写不完整，Excel导入将跳过这条记录。")}}}));
    EXPECT_EQ(done.value(QStringLiteral("warnings")).toArray(),
              (QJsonArray{QJsonObject{
                  {QStringLiteral("record"), 3},
                  {QStringLiteral("message"),
                   QStringLiteral("第3条记录的“银行帐号”为6.22202E+18：电子表格把它当作数字保存，"
                                  "已经丢失了部分位数，这一列应设为文本格式。这条记录已导入，请核对。")}}}));
    EXPECT_EQ(done.value(QStringLiteral("renamed")).toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("from"), QStringLiteral("C1")},
                                      {QStringLiteral("to"), QStringLiteral("C1_")}}}));

    const QJsonArray partners = ok({QStringLiteral("partners")}).value(QStringLiteral("partners")).toArray();
    QStringList names;
    for (const QJsonValue &p : partners)
        names.append(p.toObject().value(QStringLiteral("name")).toString());
    // The quoted field keeps its comma as part of the name instead of splitting the row.
    EXPECT_TRUE(names.contains(QStringLiteral("北方, 有限"))) << names.join(QLatin1Char('|')).toStdString();

    const CliRun missing =
        cli({QStringLiteral("import"), QStringLiteral("partners"), home.filePath(QStringLiteral("无.xlsx"))});
    EXPECT_EQ(missing.exitCode, 1) << missing;
    EXPECT_EQ(missing.error(), QStringLiteral("Excel文件没有找到"));
    // Without the file argument, the run ends with exit code 2.
    EXPECT_EQ(cli({QStringLiteral("import"), QStringLiteral("partners")}).exitCode, 2);
}

} // namespace
} // namespace ledgora::test
