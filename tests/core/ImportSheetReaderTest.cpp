/*
 * Tests the path from a file to a SheetGrid. SheetReader::readFile picks the reader by the file's
 * extension, the xlsx, xls and csv readers fill the grid with cell text as a spreadsheet shows it,
 * and every failure is a SheetError whose message() is one of its fixed reasons. SheetGrid itself
 * enforces MaxRows, MaxColumns, MaxCellLength and a memory bound. The readers add bounds on how
 * far a part may inflate and refuse compound files that do not hold together before libfreexl
 * reads them. Crafted packages are built part by part with libzip so each byte the xlsx reader
 * sees is stated in the test.
 */
#include "XlsFixture.h"
#include "import/CsvReader.h"
#include "import/SheetError.h"
#include "import/SheetReader.h"
#include "import/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

using namespace ledgora;

namespace {

class ImportSheetFiles : public ::testing::Test {
protected:
    // Each test gets its own directory, removed with the fixture, so reused file names never
    // collide.
    QTemporaryDir dir;

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The QFile closes when it goes out of scope on return, so the bytes are flushed before a
    // reader opens the file.
    QString write(const char *name, const QByteArray &bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A successful read returns "(read)", so success and each refusal compare as plain strings.
    static QString error(const QString &file) {
        try {
            SheetReader::readFile(file);
        } catch (const SheetError &e) {
            return e.message();
        }
        return QStringLiteral("(read)");
    }

    // A workbook of one sheet written part by part, so that the test says every byte the reader sees:
    // `sheetData` goes inside the sheet's sheetData, `strings` inside the shared strings' sst.
    QString writeParts(const char *name, const QByteArray &sheetData, const QByteArray &strings = {}) const {
        // The main namespace is reused on the workbook, the worksheet and the string table.
        const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
        const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        // The package holds just four parts: the workbook, its relationships mapping rId1 to the
        // sheet and rId2 to the shared strings, the sheet, and the string table.
        const std::pair<const char *, QByteArray> parts[] = {
            {"xl/workbook.xml",
             "<workbook " + main + " xmlns:r=\"" + rels +
                 "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" +
                 rels +
                 "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"rId2\" Type=\"" +
                 rels +
                 "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                 "</Relationships>"},
            {"xl/worksheets/sheet1.xml",
             "<worksheet " + main + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
            {"xl/sharedStrings.xml", "<sst " + main + ">" + strings + "</sst>"},
        };
        int err = 0;
        zip_t *zip = zip_open(QFile::encodeName(path(name)).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(zip, nullptr);
        // zip_source_buffer with freep 0 borrows the bytes, and libzip reads them at zip_close.
        // The parts array outlives that call, which keeps the buffers valid.
        for (const auto &[part, bytes] : parts)
            zip_file_add(
                zip, part,
                zip_source_buffer(zip, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0), 0);
        EXPECT_EQ(zip_close(zip), 0);
        return path(name);
    }
};

// With an empty reference the r attribute is omitted, so the reader has to place the cell after
// the previous one in its row.
QByteArray inlineCell(const QByteArray &reference, const QByteArray &text) {
    return "<c" + (reference.isEmpty() ? QByteArray() : " r=\"" + reference + "\"") +
           " t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Writes the sheet every .xlsx test reads: shared strings (or inline strings in constant-memory
// mode), a whole and a fractional number, a boolean, a date, a gap of a row and a column, and a second
// sheet that must not be read.
QString writeXlsx(const QString &file, bool constantMemory) {
    // Zero-initialised, so constant_memory is the only option that differs between the two runs.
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
    // The date format makes the reader show the cell as a date rather than as its serial number.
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
        // Four rows mean the second sheet 其他 contributed nothing. Row 2 is the gap, and F4 sits at
        // row 3, column 5, with column 4 empty.
        ASSERT_EQ(grid.rowCount(), 4);
        EXPECT_EQ(grid.row(0), (QStringList{"编号", "客户名称"}));
        // 1213 shows without a decimal part, 2.5 keeps its fraction, the boolean shows as TRUE,
        // and the date loses the leading zeros of month and day.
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
    // The empty third row still counts toward rowCount, because the C4 cell in row 4 follows it.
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
        {"a,,\n\nb", {{"a"}, {}, {"b"}}},
        {"a\rb\n", {{"a"}, {"b"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Each case asserts the following. Quotes protect commas and line breaks, and a doubled
        // quote yields one quote. Single quotes are literal. A lone CR ends a line like LF or
        // CRLF. Trailing empty fields are dropped, a blank line gives an empty row, and a final
        // line end adds no row.
        const SheetGrid grid = CsvReader::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(static_cast<size_t>(grid.rowCount()), c.rows.size());
        for (int r = 0; r < grid.rowCount(); ++r)
            EXPECT_EQ(grid.row(r), c.rows[static_cast<size_t>(r)]);
    }
}

TEST_F(ImportSheetFiles, FilesThatCannotBeReadSayWhy) {
    EXPECT_EQ(error(path("missing.xlsx")), SheetError::NotFound);
    // A directory is reported as not found, just like a missing path.
    EXPECT_EQ(error(dir.path()), SheetError::NotFound);
    // Content is not sniffed: .txt is refused by its extension, while csv text named .xlsx is
    // judged as a broken workbook.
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
    // Half of a real package cuts off the zip's central directory, so the workbook cannot be
    // opened.
    bytes.truncate(bytes.size() / 2);
    EXPECT_EQ(error(write("half.xlsx", bytes)), SheetError::Damaged);
}

TEST_F(ImportSheetFiles, Xlsx_PastTheSheetLimits_IsRefusedWithItsReason) {
    // Each case is prefixed with a valid heading row, so the refusal comes from the case's own
    // cells.
    const QByteArray heading = "<row r=\"1\">" + inlineCell("A1", "编号") + "</row>";
    QByteArray columns = "<row r=\"2\">";
    // MaxColumns empty cells without references, then one more with text. The column comes from
    // counting position, which places the text one past the last column.
    for (int c = 0; c < SheetGrid::MaxColumns; ++c)
        columns += "<c/>";
    columns += inlineCell({}, "x") + "</row>";
    const struct {
        const char *name;
        QByteArray sheetData;
        QByteArray strings;
        QString error;
    } cases[] = {
        {"row 2147483647",
         "<row r=\"2147483647\">" + inlineCell({}, "x") + "</row>",
         {},
         SheetError::BeyondLimits},
        {"row 1048577", "<row r=\"1048577\"/>", {}, SheetError::BeyondLimits},
        {"row 0", "<row r=\"0\"/>", {}, SheetError::BeyondLimits},
        {"column XFE", "<row r=\"2\">" + inlineCell("XFE2", "x") + "</row>", {}, SheetError::BeyondLimits},
        {"reference's row",
         "<row r=\"2\">" + inlineCell("A4294967298", "x") + "</row>",
         {},
         SheetError::BeyondLimits},
        {"16,385th column counted", columns, {}, SheetError::BeyondLimits},
        {"row not a number", "<row r=\"x\"/>", {}, SheetError::Damaged},
        {"inline text of 32,768",
         "<row>" + inlineCell({}, QByteArray(32'768, 'x')) + "</row>",
         {},
         SheetError::CellTooLong},
        {"shared string in runs", "<row><c t=\"s\"><v>0</v></c></row>",
         "<si><r><t>" + QByteArray(20'000, 'x') + "</t></r><r><t>" + QByteArray(20'000, 'y') +
             "</t></r></si>",
         SheetError::CellTooLong},
        // Stands for the cell that inflates to a gigabyte: it is refused long before it is whole.
        {"cell of 8 MB",
         "<row>" + inlineCell({}, QByteArray(8 << 20, 'x')) + "</row>",
         {},
         SheetError::CellTooLong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error(writeParts("hostile.xlsx", heading + c.sheetData, c.strings)), c.error);
    }
}

TEST_F(ImportSheetFiles, Xlsx_FarCornerAndEscapedCells_Read) {
    // Raw, the second cell is longer than a cell may be; unescaped it is not.
    const QByteArray escaped = QByteArray("_x000D_").repeated(1'000) + QByteArray(31'000, 'x');
    const SheetGrid grid = SheetReader::readFile(writeParts(
        "corner.xlsx", "<row r=\"1\">" + inlineCell("A1", "编号") + inlineCell("B1", escaped) + "</row>" +
                           "<row r=\"1048576\">" + inlineCell("XFD1048576", "角") + "</row>"));
    // XFD1048576 is the last column and last row, so the grid grows to MaxRows rows and the corner
    // cell still fits.
    EXPECT_EQ(grid.rowCount(), SheetGrid::MaxRows);
    EXPECT_EQ(grid.cell(0, 1).size(), 32'000);
    EXPECT_EQ(grid.cell(SheetGrid::MaxRows - 1, SheetGrid::MaxColumns - 1), QStringLiteral("角"));
    EXPECT_EQ(grid.cell(SheetGrid::MaxRows - 1, 0), QString());
}

TEST_F(ImportSheetFiles, Xlsx_PartInflatingPastTheBound_IsRefused) {
    QByteArray rows;
    for (int r = 1; r <= 4'000; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\">" + inlineCell({}, "x") + "</row>";
    const QString file = writeParts("long.xlsx", rows);
    // The default bound admits about 50 bytes a row times 4,000 rows. A 64 KiB bound given to the
    // constructor stops the same sheet with TooLarge.
    EXPECT_EQ(XlsxReader().read(file).rowCount(), 4'000);
    try {
        XlsxReader(64 * 1024).read(file);
        ADD_FAILURE() << "read";
    } catch (const SheetError &e) {
        EXPECT_EQ(e.message(), SheetError::TooLarge);
    }
}

TEST_F(ImportSheetFiles, Csv_PastTheSheetLimits_IsRefusedWithItsReason) {
    const struct {
        const char *name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"16,385 fields", "编号" + QByteArray(SheetGrid::MaxColumns, ','), SheetError::BeyondLimits},
        {"1,048,577 lines", QByteArray(SheetGrid::MaxRows, '\n') + "x", SheetError::BeyondLimits},
        {"field of 32,768", "编号\n\"" + QByteArray(32'768, 'x') + "\"\n", SheetError::CellTooLong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error(write("hostile.csv", c.bytes)), c.error);
    }
    // Exactly at the limits: MaxColumns - 1 commas give MaxColumns fields, and the first line end
    // plus MaxRows - 2 more before x give MaxRows lines.
    EXPECT_EQ(error(write("full.csv", QByteArray(SheetGrid::MaxColumns - 1, ',') + "\n" +
                                          QByteArray(SheetGrid::MaxRows - 2, '\n') + "x")),
              QStringLiteral("(read)"));
    QFile huge(path("huge.csv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The file's size alone is past MaxPartBytes, so the refusal depends only on the size.
    ASSERT_TRUE(huge.resize(SheetReader::MaxPartBytes + 1)); // sparse: nothing is written
    huge.close();
    EXPECT_EQ(error(huge.fileName()), SheetError::TooLarge);
}

TEST(ImportSheetGrid, HoldsCellsWithTextInOrder_TheLastSetWins) {
    SheetGrid grid;
    grid.set(3, 2, QStringLiteral("c"));
    grid.set(0, 1, QStringLiteral("a"));
    grid.set(3, 0, QStringLiteral("b"));
    grid.set(3, 2, QStringLiteral("C"));
    // Setting an empty text still extends rowCount to 6, while cells are returned in row order
    // with gaps padded by empty strings.
    grid.set(5, 4, QString());
    grid.set(4, 0, QStringLiteral("  "));
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.row(0), (QStringList{"", "a"}));
    EXPECT_EQ(grid.row(3), (QStringList{"b", "", "C"}));
    EXPECT_TRUE(grid.row(1).isEmpty());
    EXPECT_EQ(grid.cell(3, 1), QString());
    // Row 5 holds nothing and row 4 holds only spaces, so both count as empty and rowCount falls
    // to 4.
    grid.dropTrailingEmptyRows();
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(4, 0), QString());
}

TEST(ImportSheetGrid, RefusesCellsPastTheLimitsAndTheMemoryBound) {
    const auto refusal = [](const std::function<void(SheetGrid &)> &fill) {
        SheetGrid grid;
        try {
            fill(grid);
        } catch (const SheetError &e) {
            return e.message();
        }
        return QStringLiteral("(held)");
    };
    // Rows and columns are zero-based, so MaxRows and MaxColumns are one past the end, and a
    // negative row is refused too.
    EXPECT_EQ(refusal([](SheetGrid &g) { g.set(SheetGrid::MaxRows, 0, QStringLiteral("x")); }),
              SheetError::BeyondLimits);
    EXPECT_EQ(refusal([](SheetGrid &g) { g.set(0, SheetGrid::MaxColumns, QString()); }),
              SheetError::BeyondLimits);
    EXPECT_EQ(refusal([](SheetGrid &g) { g.set(-1, 0, QStringLiteral("x")); }), SheetError::BeyondLimits);
    EXPECT_EQ(refusal([](SheetGrid &g) { g.append(QStringList(SheetGrid::MaxColumns + 1)); }),
              SheetError::BeyondLimits);
    EXPECT_EQ(refusal([](SheetGrid &g) { g.set(0, 0, QString(SheetGrid::MaxCellLength + 1, u'x')); }),
              SheetError::CellTooLong);
    // The far corner at full MaxCellLength stays within every limit.
    EXPECT_EQ(refusal([](SheetGrid &g) {
                  g.set(SheetGrid::MaxRows - 1, SheetGrid::MaxColumns - 1,
                        QString(SheetGrid::MaxCellLength, u'x'));
              }),
              QStringLiteral("(held)"));
    // One long text set again and again: shared in memory, but counted as a sheet would hold it.
    const QString longText(SheetGrid::MaxCellLength, u'x');
    EXPECT_EQ(refusal([&](SheetGrid &g) {
                  for (int r = 0; r < SheetGrid::MaxRows; ++r)
                      g.set(r, 0, longText);
              }),
              SheetError::TooLarge);
}

TEST_F(ImportSheetFiles, Xls_CompoundFileThatDoesNotHoldTogether_IsRefusedBeforeLibfreexlReadsIt) {
    const std::vector<std::vector<QVariant>> rows{{QStringLiteral("编号")}, {1213.0}};
    const QByteArray good = test::xlsBytes(rows);
    // Places in the fixture's layout: the header, the FAT at 512, the root entry at 1024 and the
    // Workbook entry at 1152 (name length +64, start +116, size +120).
    const struct {
        const char *name;
        qsizetype at;
        quint32 value;
        int width;
    } cases[] = {
        {"sector shift 10", 30, 10, 2},
        {"mini sector shift 7", 32, 7, 2},
        {"FAT of 2^31 sectors", 44, 0x7FFFFFFF, 4},
        {"DIFAT of 2^31 sectors", 72, 0x7FFFFFFF, 4},
        {"FAT sector past the end", 76, 4000, 4},
        {"directory past the end", 48, 0x7FFFFFFF, 4},
        {"directory chain loops", 512 + 4 * 1, 1, 4},
        {"stream chain loops", 512 + 4 * 4, 3, 4},
        {"entry name of 65535 bytes", 1152 + 64, 0xFFFF, 2},
        {"root name of odd length", 1024 + 64, 21, 2},
        {"child past the directory", 1024 + 76, 100, 4},
        {"Workbook longer than its chain", 1152 + 120, 0xFFFFFFFF, 4},
        {"Workbook empty", 1152 + 120, 0, 4},
        {"no Workbook", 1152 + 14, 'x', 2},
        {"mini stream claimed without a mini FAT", 1152 + 120, 100, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case patches one little-endian field of a valid fixture file, 16 or 32 bits wide,
        // and the file must then be refused as Damaged.
        QByteArray bytes = good;
        if (c.width == 2)
            qToLittleEndian(static_cast<quint16>(c.value), bytes.data() + c.at);
        else
            qToLittleEndian(c.value, bytes.data() + c.at);
        EXPECT_EQ(error(write("hostile.xls", bytes)), SheetError::Damaged);
    }
    // Dropping the final 512-byte sector leaves chains pointing past the end of the file.
    EXPECT_EQ(error(write("cut.xls", good.left(good.size() - 512))), SheetError::Damaged);
}

TEST_F(ImportSheetFiles, Xls_WorkbookInTheMiniStream_Reads) {
    // A Workbook stream small enough for the mini stream must be found through the mini FAT and
    // read like a normal one.
    const SheetGrid grid = SheetReader::readFile(
        write("mini.xls", test::xlsBytes({{QStringLiteral("编号"), QStringLiteral("客户名称")},
                                          {1213.0, QStringLiteral("张三")}},
                                         test::XlsStream::Mini)));
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.row(1), (QStringList{"1213", "张三"}));
}

TEST_F(ImportSheetFiles, Csv_MixedEncodings_AreRefused) {
    const QByteArray utf8Heading = QStringLiteral("编号,客户名称,单位名称,性别\n").toUtf8();
    const QByteArray utf8Row = QStringLiteral("2,李四,东方纸业,男\n").toUtf8();
    const QByteArray gbkHeading =
        QByteArray::fromHex("b1e0bac52cbfcdbba7c3fbb3c62cb5a5cebbc3fbb3c62cd0d4b1f00a");
    const QByteArray gbkRow = QByteArray::fromHex("312cd5c5c8fd2cbbaad0cb2cc5aecabf0a"); // 1,张三,华兴,女士
    // The whole file must decode in one encoding. A GBK line after a UTF-8 heading, a UTF-8 line
    // in a GBK file, or a GBK line after a UTF-8 mark each make the file mixed.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 heading, GBK rows", utf8Heading + gbkRow + gbkRow},
        {"GBK heading and row, a UTF-8 row", gbkHeading + gbkRow + utf8Row},
        {"UTF-8 mark, a GBK row", "\xEF\xBB\xBF" + utf8Heading + gbkRow},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error(write("mixed.csv", c.bytes)), SheetError::MixedEncoding);
    }
    // "女士" in GBK happens to be UTF-8 too: a line like it does not make a GBK file mixed.
    const SheetGrid grid =
        SheetReader::readFile(write("gbk.csv", gbkHeading + QByteArray::fromHex("332c2c2cc5aecabf0a")));
    // The empty fields survive as empty strings, and the last field decodes as GBK along with the
    // rest.
    EXPECT_EQ(grid.row(1), (QStringList{"3", "", "", "女士"}));
}
