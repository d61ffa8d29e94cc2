/*
 * Tests PartnerImport. It turns a SheetGrid whose first row holds headings into one partner row in
 * customer_wldw and one profile row in Temployee per record, and the profile's selfid holds the
 * partner's id. The tests cover heading lookup by name, skipped rows for missing required cells,
 * control characters or exhausted numbers, underscore suffixes for numbers already taken, warnings
 * for numbers a spreadsheet cut to scientific notation, the sex mapping, rollback after a database
 * failure, and reading xlsx, xls and csv files through runFile. Skips and warnings carry a record
 * number that counts data rows from 1.
 */
#include "PartnerFixture.h"
#include "XlsFixture.h"
#include "db/DbError.h"
#include "import/PartnerImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace ledgora;

namespace {

// One PartnerImport bound to the fixture's db serves a whole test. Later runs therefore see the
// rows earlier runs wrote, which EachKindOfFile relies on for its growing suffixes.
class ImportPartners : public test::PartnerBooks {
protected:
    PartnerImport import{db};

    // Appends the rows in order. The first row passed becomes the heading row the import reads.
    static SheetGrid sheet(const std::vector<QStringList> &rows) {
        SheetGrid grid;
        for (const QStringList &row : rows)
            grid.append(row);
        return grid;
    }

    // Counts only rows with pro='det', the value every imported partner gets.
    int partners() { return count(QStringLiteral("customer_wldw"), QStringLiteral("pro='det'")); }
    int profiles() { return count(QStringLiteral("Temployee"), QStringLiteral("1=1")); }

    // Looks a partner up by 简称, where the import stores the sheet's 编号, and fails the test unless
    // exactly one row matches.
    QVariantMap partnerRow(const QString &number) {
        const auto rows = db.rows(QStringLiteral("SELECT * FROM customer_wldw WHERE 简称=?"), {number});
        EXPECT_EQ(rows.size(), 1u) << number.toStdString();
        return rows.empty() ? QVariantMap() : rows.front();
    }
    // selfid is compared as text, so the numeric partner id is passed as a string.
    QVariantMap profileRow(qint64 id) {
        const auto rows =
            db.rows(QStringLiteral("SELECT * FROM Temployee WHERE selfid=?"), {QString::number(id)});
        EXPECT_EQ(rows.size(), 1u) << id;
        return rows.empty() ? QVariantMap() : rows.front();
    }
};

// The nine headings the import recognises. 编号, 客户名称 and 单位名称 are required.
const QStringList AllHeadings{"编号",     "客户名称", "单位名称", "性别",    "税号",
                              "银行帐号", "单位地址", "办公电话", "描述信息"};

} // namespace

TEST_F(ImportPartners, HeadingsInAnyOrder_WriteBothTablesWithTheFixedValues) {
    // Shuffled, padded, with an unknown heading and 单位名称 twice: the last one counts.
    const PartnerImportResult result = import.run(sheet({
        {" 描述信息 ", "单位名称", "备用", "办公电话", "编号", "单位地址", "客户名称", "银行帐号", "税号",
         "性别", "单位名称"},
        {"老客户", "旧名", "x", "021-1", " 1213 ", "上海", "张三", "6222", "9131", "女士", "华兴贸易"},
    }));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.imported, 1);
    // 编号 is trimmed, so " 1213 " is stored and found as 1213.
    const QVariantMap p = partnerRow(QStringLiteral("1213"));
    EXPECT_EQ(p["单位名称"], "华兴贸易");
    EXPECT_EQ(p["联系人"], "张三");
    EXPECT_EQ(p["税号"], "9131");
    EXPECT_EQ(p["银行帐号"], "6222");
    EXPECT_EQ(p["联系地址"], "上海");
    EXPECT_EQ(p["联系电话"], "021-1");
    EXPECT_EQ(p["备注"], "老客户");
    // parentid, sys and pro are fixed values written for every imported partner, not sheet
    // columns.
    EXPECT_EQ(p["parentid"], "mother");
    EXPECT_EQ(p["sys"], "0");
    EXPECT_EQ(p["pro"], "det");

    // The profile is found through selfid, which equals the partner's id. It mirrors the same
    // cells under F-prefixed columns, with 女士 reduced to 女. The three date columns all expect the
    // same day.
    const QVariantMap t = profileRow(p["id"].toLongLong());
    const QVariantMap expected{{"FSerialNo", "1213"},
                               {"FLinkman", "张三"},
                               {"FClientName", "华兴贸易"},
                               {"Fsex", "女"},
                               {"FtaxNO", "9131"},
                               {"FBankNO", "6222"},
                               {"FCompanyAdd", "上海"},
                               {"FCompanyTel", "021-1"},
                               {"FBewrite", "老客户"},
                               {"Fcalltime", "2026-03-07"},
                               {"FCreatetime", "2026-03-07"},
                               {"FBirthday", "2026-03-07"},
                               {"parentid", "mother"},
                               {"sys", "0"},
                               {"pro", "det"},
                               {"FFlag", "Y"},
                               {"Fint", "2"},
                               {"khflag", "excess"},
                               {"FClientClass", "other"},
                               {"FNY", "否"},
                               {"FDegree", "请选择"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(t[it.key()].toString(), it.value().toString()) << it.key().toStdString();
}

TEST_F(ImportPartners, MissingRequiredHeading_ImportsNothing) {
    for (const QString &missing :
         {QStringLiteral("编号"), QStringLiteral("客户名称"), QStringLiteral("单位名称")}) {
        SCOPED_TRACE(missing.toStdString());
        QStringList headings = AllHeadings;
        // Prefixing x makes that one heading unknown while the row keeps nine columns. Only the
        // required heading under test is therefore missing.
        headings.replace(headings.indexOf(missing), QStringLiteral("x") + missing);
        const PartnerImportResult result =
            import.run(sheet({headings, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}}));
        EXPECT_EQ(result.message, PartnerImport::MissingHeading);
        EXPECT_EQ(partners(), 0);
    }
    // An empty grid has no heading row at all and gets the same message.
    EXPECT_EQ(import.run(SheetGrid()).message, PartnerImport::MissingHeading);
}

TEST_F(ImportPartners, IncompleteRowsAreSkippedWithTheirRecordNumber) {
    const PartnerImportResult result = import.run(sheet({
        {"编号", "客户名称", "单位名称", "税号"},
        {"A1", "", "甲公司", "t"}, // number filled, contact empty
        {"A2", "李四", "乙公司"},
        {"", "王五", "丙公司"},
        {"A4", "赵六", "   "},
        {},
        {"A6", "钱七", "戊公司", ""},
    }));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.imported, 2);
    std::vector<int> records;
    for (const auto &s : result.skipped) {
        records.push_back(s.record);
        EXPECT_EQ(s.message, PartnerImport::incompleteMessage(s.record));
    }
    // A2's row is shorter than its headings and still imports. A blank or whitespace-only required
    // cell and the empty fifth row are skipped. So only records 2 and 6 land, each with a profile.
    EXPECT_EQ(records, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(PartnerImport::incompleteMessage(3),
              QStringLiteral("第3条记录必填项填写不完整，Excel导入将跳过这条记录。"));
    EXPECT_EQ(partners(), 2);
    EXPECT_EQ(profiles(), 2);
    EXPECT_TRUE(partnerRow(QStringLiteral("A6"))["税号"].isNull()); // an empty cell contributes nothing
}

TEST_F(ImportPartners, TakenNumbersGetUnderscores_InEachTableApart) {
    // N and N_ are taken in customer_wldw, and M is taken only in Temployee.
    partner(PartnerTreeKeys::Root, QStringLiteral("旧一"), QStringLiteral("N"));
    partner(PartnerTreeKeys::Root, QStringLiteral("旧二"), QStringLiteral("N_"));
    // A profile row whose partner is gone still holds its number.
    db.exec(QStringLiteral("INSERT INTO Temployee (FSerialNo, selfid) VALUES ('M', '999')"));
    const PartnerImportResult result = import.run(sheet({
        {"编号", "客户名称", "单位名称"},
        {"N", "甲", "甲公司"},
        {"M", "乙", "乙公司"},
        {"D", "丙", "丙公司"},
        {"D", "丁", "丁公司"},
        {"D", "戊", "戊公司"},
    }));
    ASSERT_TRUE(result.ok());
    const auto profileNumber = [&](const QString &number) {
        return profileRow(partnerRow(number)["id"].toLongLong())["FSerialNo"].toString();
    };
    // N and N_ are taken, so the first free number is N__. The profile takes the same N__ because
    // N__ is also free in Temployee.
    EXPECT_EQ(partnerRow(QStringLiteral("N__"))["单位名称"], "甲公司");
    EXPECT_EQ(profileNumber(QStringLiteral("N__")), QStringLiteral("N__"));
    EXPECT_EQ(partnerRow(QStringLiteral("M"))["单位名称"], "乙公司");
    // Each table is suffixed apart. M is free among partners, so the partner keeps M, but the
    // orphan profile holds M, so the new profile becomes M_.
    EXPECT_EQ(profileNumber(QStringLiteral("M")), QStringLiteral("M_"));
    EXPECT_EQ(partnerRow(QStringLiteral("D"))["单位名称"], "丙公司");
    EXPECT_EQ(partnerRow(QStringLiteral("D_"))["单位名称"], "丁公司");
    EXPECT_EQ(partnerRow(QStringLiteral("D__"))["单位名称"], "戊公司");
    std::vector<std::pair<QString, QString>> renamed;
    for (const auto &r : result.renamed)
        renamed.emplace_back(r.from, r.to);
    // Repeats inside one sheet see the rows imported before them, so D, D_, D__. renamed lists
    // only changes to the partner number, which is why M → M_ does not appear.
    EXPECT_EQ(renamed, (std::vector<std::pair<QString, QString>>{{"N", "N__"}, {"D", "D_"}, {"D", "D__"}}));
}

TEST_F(ImportPartners, ANumberPastTenUnderscores_SkipsTheRow) {
    // A profile row holding M and M with one to ten "_" leaves no number for M in the profile table.
    for (int n = 0; n <= PartnerImport::MaxUnderscores; ++n)
        db.exec(QStringLiteral("INSERT INTO Temployee (FSerialNo, selfid) VALUES (?, '999')"),
                {QStringLiteral("M") + QString(n, u'_')});
    // Record 1 is M. Records 2 to 14 are thirteen rows that all carry N.
    std::vector<QStringList> rows{{"编号", "客户名称", "单位名称"}, {"M", "人", "M公司"}};
    for (int i = 1; i <= 13; ++i)
        rows.push_back({QStringLiteral("N"), QStringLiteral("人"), QStringLiteral("公司%1").arg(i)});
    const PartnerImportResult result = import.run(sheet(rows));
    ASSERT_TRUE(result.ok());
    // M and the ten suffixed forms are all taken in Temployee, so record 1 is skipped. N plus zero
    // to ten underscores gives 11 numbers, so records 2 to 12 import, and records 13 and 14 find
    // every form used.
    EXPECT_EQ(result.imported, 11);
    std::vector<int> records;
    for (const auto &s : result.skipped) {
        records.push_back(s.record);
        EXPECT_EQ(s.message, PartnerImport::repeatedNumberMessage(s.record));
    }
    EXPECT_EQ(records, (std::vector<int>{1, 13, 14}));
    // The eleventh N, record 12 named 公司11, gets the tenth underscore.
    EXPECT_EQ(partnerRow(QStringLiteral("N") + QString(10, u'_'))["单位名称"], "公司11");
    // The skipped M leaves no partner row behind even though its partner number was free.
    EXPECT_EQ(count(QStringLiteral("customer_wldw"), QStringLiteral("简称 LIKE 'M%'")), 0);
    // The 11 pre-seeded M profiles plus one profile for each of the 11 imported N rows.
    EXPECT_EQ(profiles(), 11 + 11);
    EXPECT_EQ(PartnerImport::repeatedNumberMessage(13),
              QStringLiteral("第13条记录的客户编号重复太多，编号后面添加10个\"_\"后仍有相同的编号，"
                             "Excel导入将跳过这条记录。"));
}

TEST_F(ImportPartners, ControlCharactersInACell_SkipTheRow) {
    const QString nul(QChar(0));
    // Tab, CR and LF pass in 单位地址 and 描述信息, and record 3 keeps them intact. LF in 编号 is refused,
    // as are NUL, ESC, DEL, U+0085 and an unpaired surrogate. The message names the column of the
    // offending cell.
    const PartnerImportResult result = import.run(sheet({
        {"编号", "客户名称", "单位名称", "单位地址", "描述信息"},
        {"N2" + nul, "甲", "甲公司"},
        {"C2", "乙", "乙\x1B公司"},
        {"C3", "丙", "丙公司", "一号\t甲座\r\n二楼", "第一行\n第二行"},
        {"C4\n5", "丁", "丁公司"},
        {"C5", "戊\x7F", "戊公司"},
        {"C6", "己", "己公司", "", QStringLiteral("半个") + QChar(0xD83D)},
        {"C7", "庚", "庚公司", QStringLiteral("甲") + QChar(0x85) + QStringLiteral("乙")},
    }));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.imported, 1);
    std::vector<std::pair<int, QString>> skipped;
    for (const auto &s : result.skipped)
        skipped.emplace_back(s.record, s.message);
    EXPECT_EQ(skipped, (std::vector<std::pair<int, QString>>{
                           {1, PartnerImport::controlCharacterMessage(1, QStringLiteral("编号"))},
                           {2, PartnerImport::controlCharacterMessage(2, QStringLiteral("单位名称"))},
                           {4, PartnerImport::controlCharacterMessage(4, QStringLiteral("编号"))},
                           {5, PartnerImport::controlCharacterMessage(5, QStringLiteral("客户名称"))},
                           {6, PartnerImport::controlCharacterMessage(6, QStringLiteral("描述信息"))},
                           {7, PartnerImport::controlCharacterMessage(7, QStringLiteral("单位地址"))}}));
    EXPECT_EQ(partnerRow(QStringLiteral("C3"))["联系地址"], "一号\t甲座\r\n二楼");
    EXPECT_EQ(partners(), 1);
    EXPECT_EQ(PartnerImport::controlCharacterMessage(1, QStringLiteral("编号")),
              QStringLiteral("第1条记录的“编号”含有不可见的控制字符，Excel导入将跳过这条记录。"));
}

TEST_F(ImportPartners, LongNumbersAlreadyCutByTheSpreadsheet_ImportWithAWarning) {
    const PartnerImportResult result = import.run(sheet({
        {"编号", "客户名称", "单位名称", "银行帐号", "办公电话"},
        {"L1", "甲", "甲公司", "6.22202020011223E+18", "13800138000"},
        {"L2", "乙", "乙公司", "6.22202e+11"},
        {"1.23457E+15", "丙", "丙公司"},
        {"L4", "丁", "丁公司", "1.23456789012345E+14", "1.5E+3"}, // every digit shown; a short number
        {"L5", "", "戊公司", "6.2E+18"},                          // skipped: no warning besides
    }));
    // L1, L2, L3 and L4 import while L5 lacks a contact. In L2, 6.22202e+11 has 6 significant
    // digits for a 12-digit number, so digits are lost and a warning follows. In L4,
    // 1.23456789012345E+14 has 15 digits for a 15-digit number and 1.5E+3 is exactly 1500, so
    // neither warns, and the plain 13800138000 does not either.
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.imported, 4);
    std::vector<std::pair<int, QString>> warnings;
    for (const auto &w : result.warnings)
        warnings.emplace_back(w.record, w.message);
    EXPECT_EQ(
        warnings,
        (std::vector<std::pair<int, QString>>{
            {1, PartnerImport::lostDigitsMessage(1, QStringLiteral("银行帐号"), "6.22202020011223E+18")},
            {2, PartnerImport::lostDigitsMessage(2, QStringLiteral("银行帐号"), "6.22202e+11")},
            {3, PartnerImport::lostDigitsMessage(3, QStringLiteral("编号"), "1.23457E+15")}}));
    // A warned value is stored as the sheet showed it, not expanded to a guessed number.
    EXPECT_EQ(partnerRow(QStringLiteral("L1"))["银行帐号"], "6.22202020011223E+18");
    EXPECT_EQ(PartnerImport::lostDigitsMessage(1, QStringLiteral("银行帐号"), QStringLiteral("6.2E+18")),
              QStringLiteral("第1条记录的“银行帐号”为6.2E+18：电子表格把它当作数字保存，已经丢失了部分位数，"
                             "这一列应设为文本格式。这条记录已导入，请核对。"));

    // A 19-digit account typed into a cell of the general format, as the spreadsheet saved it.
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("accounts.xlsx"));
    lxw_workbook *workbook = workbook_new(xlsx.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(workbook, nullptr);
    const char *const headings[] = {"编号", "客户名称", "单位名称", "银行帐号"};
    for (lxw_col_t c = 0; c < 4; ++c)
        worksheet_write_string(ws, 0, c, headings[c], nullptr);
    worksheet_write_string(ws, 1, 0, "X1", nullptr);
    worksheet_write_string(ws, 1, 1, "张三", nullptr);
    worksheet_write_string(ws, 1, 2, "华兴", nullptr);
    // A 19-digit account stored as a number. The reader shows it as 6.22202020011223E+18, so
    // reading the file raises the same warning as typed text.
    worksheet_write_number(ws, 1, 3, 6222020200112234567.0, nullptr);
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    const PartnerImportResult fromFile = import.runFile(xlsx);
    ASSERT_EQ(fromFile.warnings.size(), 1u);
    EXPECT_EQ(fromFile.warnings.front().message,
              PartnerImport::lostDigitsMessage(1, QStringLiteral("银行帐号"), "6.22202020011223E+18"));
}

TEST_F(ImportPartners, SexFromTheCell) {
    const PartnerImportResult result = import.run(sheet({
        {"编号", "客户名称", "单位名称", "性别"},
        {"S1", "甲", "甲", "女士"},
        {"S2", "乙", "乙", ""},
        {"S3", "丙", "丙", "男"},
        {"S4", "丁", "丁", "F"},
    }));
    ASSERT_EQ(result.imported, 4);
    // Only 女士 maps to 女. An empty cell, 男 and any other text such as F all give 男.
    const std::pair<const char *, const char *> cases[] = {
        {"S1", "女"}, {"S2", "男"}, {"S3", "男"}, {"S4", "男"}};
    for (const auto &[number, sex] : cases)
        EXPECT_EQ(profileRow(partnerRow(QString::fromUtf8(number))["id"].toLongLong())["Fsex"], sex)
            << number;

    // With no 性别 heading at all, Fsex is left null rather than defaulting to 男.
    ASSERT_EQ(import.run(sheet({{"编号", "客户名称", "单位名称"}, {"S5", "戊", "戊"}})).imported, 1);
    EXPECT_TRUE(profileRow(partnerRow(QStringLiteral("S5"))["id"].toLongLong())["Fsex"].isNull());
}

TEST_F(ImportPartners, OnlyHeadings_CompletesWithNothingImported) {
    // A heading-only sheet counts as a completed import with nothing imported or skipped, and Done
    // is the text reported for it.
    const PartnerImportResult result = import.run(sheet({AllHeadings}));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.imported, 0);
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_EQ(PartnerImport::Done, QStringLiteral("导入已完成"));
}

TEST_F(ImportPartners, QuotesAreStoredExactly) {
    // Quotes and SQL-like text must arrive byte for byte in both tables and in the number column.
    const QString tricky = QStringLiteral("O'Neil \"大\" 公司'); DROP TABLE customer_wldw; --");
    ASSERT_EQ(import.run(sheet({{"编号", "客户名称", "单位名称"}, {"Q'1\"", tricky, tricky}})).imported, 1);
    const QVariantMap p = partnerRow(QStringLiteral("Q'1\""));
    EXPECT_EQ(p["单位名称"].toString(), tricky);
    EXPECT_EQ(profileRow(p["id"].toLongLong())["FLinkman"].toString(), tricky);
}

TEST_F(ImportPartners, AFailureHalfWay_LeavesNoPartnerOfTheSheet) {
    partner(PartnerTreeKeys::Root, QStringLiteral("旧"), QStringLiteral("OLD"));
    std::vector<QStringList> rows{{"编号", "客户名称", "单位名称"}};
    for (int i = 1; i <= 6; ++i)
        rows.push_back({QStringLiteral("F%1").arg(i), QStringLiteral("人"), QStringLiteral("公司")});
    // BEGIN and the two loads, then two inserts a row: the ninth is the third row's profile.
    for (const int n : {1, 4, 9, 10, 14}) {
        SCOPED_TRACE(n);
        db.failAfter(n);
        EXPECT_THROW(import.run(sheet(rows)), DbError);
        // failAfter(0) is reset before counting, so the checks and the next run execute normally.
        db.failAfter(0);
        EXPECT_EQ(partners(), 1);
        EXPECT_EQ(profiles(), 1);
    }
    // The failed runs left no F numbers behind, so all six import without suffixes.
    EXPECT_EQ(import.run(sheet(rows)).imported, 6);
}

TEST_F(ImportPartners, EachKindOfFile_ImportsTheSamePartners) {
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("list.xlsx"));
    lxw_workbook *workbook = workbook_new(xlsx.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(ws, 0, 0, "单位名称", nullptr);
    worksheet_write_string(ws, 0, 1, "编号", nullptr);
    worksheet_write_string(ws, 0, 2, "客户名称", nullptr);
    worksheet_write_string(ws, 1, 0, "华兴", nullptr);
    // Written as a number, 1213 must read back as the text 1213 without a decimal part.
    worksheet_write_number(ws, 1, 1, 1213, nullptr);
    worksheet_write_string(ws, 1, 2, "张三", nullptr);
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

    const QString xls = dir.filePath(QStringLiteral("list.xls"));
    test::writeXls(xls, {{QStringLiteral("单位名称"), QStringLiteral("编号"), QStringLiteral("客户名称")},
                         {QStringLiteral("华兴"), 1213.0, QStringLiteral("张三")}});

    const QString csv = dir.filePath(QStringLiteral("list.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("单位名称,编号,客户名称\r\n华兴,1213,张三\r\n").toUtf8());
    file.close();

    // The three files share one import, so each later run finds 1213 taken and adds one more
    // underscore.
    const QString expected[] = {"1213", "1213_", "1213__"};
    int i = 0;
    for (const QString &path : {xlsx, xls, csv}) {
        SCOPED_TRACE(path.toStdString());
        const PartnerImportResult result = import.runFile(path);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.imported, 1);
        const QVariantMap p = partnerRow(expected[i++]);
        EXPECT_EQ(p["单位名称"], "华兴");
        EXPECT_EQ(p["联系人"], "张三");
    }
    // A path that does not exist ends the run with this message instead of throwing.
    EXPECT_EQ(import.runFile(dir.filePath(QStringLiteral("none.xls"))).message,
              QStringLiteral("Excel文件没有找到"));
}
