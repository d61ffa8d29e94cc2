#include "XlsFixture.h"
#include "import/CsvReader.h"
#include "import/SheetError.h"
#include "import/SheetReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace ledgora;

namespace {

class ImportSheetFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QString write(const char *name, const QByteArray &bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QString error(const QString &file) {
        try {
            SheetReader::readFile(file);
        } catch (const SheetError &e) {
            return e.message();
        }
        return QStringLiteral("(read)");
    }
};

// Writes the sheet every .xlsx test reads: shared strings (or inline strings in constant-memory
// mode), a whole and a fractional number, a boolean, a date, a gap of a row and a column, and a second
// sheet that must not be read.
QString writeXlsx(const QString &file, bool constantMemory) {
    lxw_workbook_options options = {};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *book = workbook_new_opt(file.toUtf8().constData(), &options);
    lxw_worksheet *first = workbook_add_worksheet(book, "客户");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    worksheet_write_string(first, 0, 0, "编号", nullptr);
    worksheet_write_string(first, 0, 1, "客户名称", nullptr);
    worksheet_write_number(first, 1, 0, 1213, nullptr);
    worksheet_write_string(first, 1, 1, "He said \"hi\" 'x'", nullptr);
    worksheet_write_number(first, 1, 2, 2.5, nullptr);
    worksheet_write_boolean(first, 1, 3, 1, nullptr);
    lxw_datetime day = {2026, 1, 5, 0, 0, 0};
    worksheet_write_datetime(first, 1, 4, &day, date);
    worksheet_write_string(first, 3, 5, "F4", nullptr);
    lxw_worksheet *second = workbook_add_worksheet(book, "其他");
    worksheet_write_string(second, 0, 0, "第二张表", nullptr);
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return file;
}

} // namespace

TEST_F(ImportSheetFiles, Xlsx_ReadsTheFirstSheetAsItShows) {
    for (const bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "inline strings" : "shared strings");
        const SheetGrid grid = SheetReader::readFile(writeXlsx(path("book.xlsx"), constantMemory));
        ASSERT_EQ(grid.rowCount(), 4);
        EXPECT_EQ(grid.row(0), (QStringList{"编号", "客户名称"}));
        EXPECT_EQ(grid.row(1), (QStringList{"1213", "He said \"hi\" 'x'", "2.5", "TRUE", "2026-1-5"}));
        EXPECT_TRUE(grid.row(2).isEmpty());
        EXPECT_EQ(grid.cell(3, 4), QString());
        EXPECT_EQ(grid.cell(3, 5), QStringLiteral("F4"));
    }
}

TEST_F(ImportSheetFiles, Xls_ReadsTextAndWholeNumbers) {
    test::writeXls(path("book.xls"), {{QStringLiteral("编号"), QStringLiteral("客户名称")},
                                      {1213.0, QStringLiteral("张三"), 2.5},
                                      {},
                                      {QVariant(), QVariant(), QStringLiteral("C4")}});
    const SheetGrid grid = SheetReader::readFile(path("book.xls"));
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.row(0).mid(0, 2), (QStringList{"编号", "客户名称"}));
    EXPECT_EQ(grid.row(1), (QStringList{"1213", "张三", "2.5"}));
    EXPECT_EQ(grid.cell(3, 2), QStringLiteral("C4"));
}

TEST_F(ImportSheetFiles, Csv_FindsTheEncoding) {
    const QByteArray gbk = QByteArray::fromHex("b1e0bac52cbfcdbba7c3fbb3c62cb5a5cebbc3fbb3c60a"
                                               "312cd5c5c8fd2cbbaad0cb0a");
    const QByteArray utf8 = QStringLiteral("编号,客户名称,单位名称\n1,张三,华兴\n").toUtf8();
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"utf-8", utf8}, {"utf-8 with mark", "\xEF\xBB\xBF" + utf8}, {"gbk", gbk}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SheetGrid grid = SheetReader::readFile(write("list.csv", c.bytes));
        ASSERT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.row(0), (QStringList{"编号", "客户名称", "单位名称"}));
        EXPECT_EQ(grid.row(1), (QStringList{"1", "张三", "华兴"}));
    }
}

TEST(ImportCsv, QuotedFieldsAndLineEnds) {
    const struct {
        const char *text;
        std::vector<QStringList> rows;
    } cases[] = {
        {"a,\"b,c\",d", {{"a", "b,c", "d"}}},
        {"\"say \"\"hi\"\"\",'x'", {{"say \"hi\"", "'x'"}}},
        {"\"two\nlines\",x\r\ny,z\r\n", {{"two\nlines", "x"}, {"y", "z"}}},
        {"a,,\n\nb", {{"a", "", ""}, {""}, {"b"}}},
        {"a\rb\n", {{"a"}, {"b"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const SheetGrid grid = CsvReader::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(static_cast<size_t>(grid.rowCount()), c.rows.size());
        for (int r = 0; r < grid.rowCount(); ++r)
            EXPECT_EQ(grid.row(r), c.rows[static_cast<size_t>(r)]);
    }
}

TEST_F(ImportSheetFiles, FilesThatCannotBeReadSayWhy) {
    EXPECT_EQ(error(path("missing.xlsx")), SheetError::NotFound);
    EXPECT_EQ(error(dir.path()), SheetError::NotFound);
    EXPECT_EQ(error(write("notes.txt", "编号,客户名称")), SheetError::UnknownKind);
    EXPECT_EQ(error(write("text.xlsx", "编号,客户名称")), SheetError::Damaged);
    EXPECT_EQ(error(write("cut.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(300, 'x'))),
              SheetError::Damaged);
    EXPECT_EQ(
        error(write("cut.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'))),
        SheetError::Damaged);
    // A real zip that is no workbook.
    lxw_workbook *book = workbook_new(path("book.xlsx").toUtf8().constData());
    workbook_add_worksheet(book, nullptr);
    workbook_close(book);
    QFile whole(path("book.xlsx"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QByteArray bytes = whole.readAll();
    bytes.truncate(bytes.size() / 2);
    EXPECT_EQ(error(write("half.xlsx", bytes)), SheetError::Damaged);
}
