/*
 * Tests the Excel export of reports and the scratch tables the export goes through. SheetReader
 * opens the written .xlsx as a zip, resolves shared strings, and maps each cell to "s:" text or
 * "n:" numbers, so a test can compare whole rows. The cash-flow, reconciliation, partner-detail
 * and journal exports are each checked for headings, number and date cells, and layout. Other
 * tests pin down how ExportTables names and fills its tables from a controllable digit source, and
 * what a failed write leaves behind.
 */
#include "reports/ReportExport.h"
#include "ReportFixture.h"
#include "archive/ZipArchive.h"
#include "platform/RandomCode.h"
#include "reports/CashFlowLedger.h"
#include "reports/DatasetToExcel.h"
#include "reports/ExportTables.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// The first sheet of an .xlsx file as cell reference -> "s:<text>" or "n:<number>", read back from the
// zip container the way a spreadsheet program reads it.
class SheetReader {
public:
    // Loads every zip entry by name first, because cell values that are strings can only be
    // resolved once the shared string list has been read.
    explicit SheetReader(const QString &path) {
        for (const ZipArchive::Entry &entry : ZipArchive::readAll(path, QString()))
            m_parts.insert(entry.name, entry.data);
        readStrings();
        readCells();
    }
    // A cell with no value reads back as an empty string, which is how blank cells are expected in
    // the tests below.
    QString cell(const QString &ref) const { return m_cells.value(ref); }
    // Walks the columns from 'A' to the first letter of lastColumn, so it works only for
    // one-letter columns; that covers every sheet here, which ends at H or before.
    QStringList row(int number, const QString &lastColumn) const {
        QStringList out;
        for (char col = 'A'; col <= lastColumn.at(0).toLatin1(); ++col)
            out.append(cell(QString(QChar::fromLatin1(col)) + QString::number(number)));
        return out;
    }
    // Takes the highest row number among cells that hold a value, reading the digits after a
    // one-letter column; for example C10 gives 10. Rows with no value cells are not counted.
    int rowCount() const {
        int rows = 0;
        for (const QString &ref : m_cells.keys())
            rows = std::max(rows, ref.mid(1).toInt());
        return rows;
    }
    QByteArray part(const QString &name) const { return m_parts.value(name); }

private:
    // One shared string may be split into several <t> runs inside its <si>, so the runs are joined
    // and the string is stored only when its <si> closes; the list index is the number that cells
    // refer to.
    void readStrings() {
        QXmlStreamReader xml(m_parts.value(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                current.clear();
            else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                current += xml.readElementText();
            else if (xml.isEndElement() && xml.name() == QLatin1String("si"))
                m_strings.append(current);
        }
    }
    // The reference and type are remembered from each <c> and applied to the <v> inside it; type
    // "s" means the value is an index into the shared strings, and any other type is kept as a
    // number text.
    void readCells() {
        QXmlStreamReader xml(m_parts.value(QStringLiteral("xl/worksheets/sheet1.xml")));
        QString ref, type;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
                ref = xml.attributes().value(QLatin1String("r")).toString();
                type = xml.attributes().value(QLatin1String("t")).toString();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                const QString value = xml.readElementText();
                m_cells.insert(ref, type == QLatin1String("s")
                                        ? QStringLiteral("s:") + m_strings.value(value.toInt())
                                        : QStringLiteral("n:") + value);
            }
        }
    }

    QMap<QString, QByteArray> m_parts;
    QStringList m_strings;
    QMap<QString, QString> m_cells;
};

// Spreadsheet date serial: days since 1899-12-30, so 2026-01-02 gives n:46024.
QString serial(const QDate &date) {
    return QStringLiteral("n:") + QString::number(QDate(1899, 12, 30).daysTo(date));
}
QString text(const QString &value) {
    return QStringLiteral("s:") + value;
}

class ReportExportBooks : public test::ReportBooks {
protected:
    test::TempDir dir;

    // Puts back the default digit source before the base teardown, so the fixed digits set in one
    // test cannot leak into the next.
    void TearDown() override {
        RandomCode::setDigitSource({});
        ReportBooks::TearDown();
    }
    // Export scratch tables are the ones whose names start with "xls"; each test expects none left
    // at the end.
    QStringList scratchTables() { return db.tables().filter(QRegularExpression(QStringLiteral("^xls"))); }
};

} // namespace

TEST_F(ReportExportBooks, CashFlowSheetHasChineseHeadingsNumbersAndDatesAndTheScratchTablesGo) {
    // The opening cash of 1000 gives a balance of 1100 after the receipt and 1069.5 after the 30.5
    // payment.
    const PostingResult receipt = money(Kind::Receipt, QDate(2026, 1, 2), QStringLiteral("100"));
    const PostingResult payment = money(Kind::Payment, QDate(2026, 1, 3), QStringLiteral("30.5"));
    const std::vector<CashFlowRow> rows =
        CashFlowLedger(db).rows(CashFlowLedger::Account::Cash, QDate(2026, 1, 1), QDate(2026, 1, 5));
    const QString path = dir.filePath(QStringLiteral("现金流水.xlsx"));
    {
        // A file with the same name is written first to show that the export overwrites it instead
        // of failing.
        QFile old(path); // an earlier export of the same name is replaced
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }

    EXPECT_EQ(ReportExport::cashFlow(db, rows, path), DatasetToExcel::successText(path));

    const SheetReader sheet(path);
    EXPECT_EQ(sheet.row(1, QStringLiteral("H")),
              (QStringList{text(QStringLiteral("单据编号")), text(QStringLiteral("日期")),
                           text(QStringLiteral("摘要")), text(QStringLiteral("项目")),
                           text(QStringLiteral("操作员")), text(QStringLiteral("金额")),
                           text(QStringLiteral("余额")), text(QStringLiteral("说明"))}));
    // The date goes out as a serial number and the amounts as plain numbers (100, not "100.00");
    // the empty last column stays blank.
    EXPECT_EQ(sheet.row(2, QStringLiteral("H")),
              (QStringList{text(receipt.number), serial(QDate(2026, 1, 2)), text(rows.at(0).summary),
                           text(QStringLiteral("收款单")), text(QStringLiteral("002-张三")),
                           QStringLiteral("n:100"), QStringLiteral("n:1100"), QString()}));
    EXPECT_EQ(sheet.cell(QStringLiteral("A3")), text(payment.number));
    EXPECT_EQ(sheet.cell(QStringLiteral("F3")), QStringLiteral("n:-30.5"));
    EXPECT_EQ(sheet.cell(QStringLiteral("G3")), QStringLiteral("n:1069.5"));
    // One heading row plus the two data rows.
    EXPECT_EQ(sheet.rowCount(), 3);
    const QByteArray styles = sheet.part(QStringLiteral("xl/styles.xml"));
    // The date and money formats are styles on the number cells, so the sheet shows 2026-1-2 and
    // two decimals while the stored values stay numeric.
    EXPECT_TRUE(styles.contains("formatCode=\"yyyy-m-d\"")) << styles.constData();
    EXPECT_TRUE(styles.contains("formatCode=\"0.00\"")) << styles.constData();

    // The export builds scratch tables on the way and must drop them when it is done.
    EXPECT_TRUE(scratchTables().isEmpty());
}

TEST_F(ReportExportBooks, ScratchTablesHoldTheValuesAsGivenUnderFreshNames) {
    int drawn = 0;
    // The first ten digits drawn are 0 and every later one is 1, so a name drawn a second time can
    // be seen to change.
    RandomCode::setDigitSource([&drawn] { return drawn++ < 10 ? 0 : 1; });
    const QList<ExportColumn> columns = {
        {QStringLiteral("name"), QStringLiteral("名称"), ExportColumn::Type::Text},
        {QStringLiteral("je"), QStringLiteral("金额"), ExportColumn::Type::Money}};
    // Quotes and SQL text in a value must be stored exactly as given and not run.
    const QString tricky = QStringLiteral("甲\"公司'); DROP TABLE setting;--");
    const QString first =
        ExportTables::create(db, columns, {{tricky, qint64(12345)}, {QStringLiteral("乙"), qint64(-5)}});
    drawn = 0; // the same digits again: taken, so drawn anew
    const QString second = ExportTables::create(db, columns, {});

    // Ten digits after "xls": the second create first draws the same ten zeros, finds the name
    // taken, and draws again, getting ten ones.
    EXPECT_EQ(first, QStringLiteral("xls0000000000"));
    EXPECT_EQ(second, QStringLiteral("xls1111111111"));
    // The _data table keeps the given column names and values in order; the _field table maps each
    // English column name to its Chinese heading.
    EXPECT_EQ(cols(first + QStringLiteral("_data"), QStringLiteral("name,je")),
              (QStringList{tricky + QStringLiteral("|12345"), QStringLiteral("乙|-5")}));
    EXPECT_EQ(cols(first + QStringLiteral("_field"), QStringLiteral("en,cn")),
              (QStringList{QStringLiteral("name|名称"), QStringLiteral("je|金额")}));
    // The setting table still exists, so the tricky value was not run as SQL.
    EXPECT_TRUE(db.tableExists(QStringLiteral("setting")));

    // Dropping both names removes every xls table the test created.
    ExportTables::drop(db, first);
    ExportTables::drop(db, second);
    EXPECT_TRUE(scratchTables().isEmpty());
}

TEST_F(ReportExportBooks, AFailedWriteSaysWhyAndLeavesNeitherFileNorTables) {
    // The parent folder does not exist, so the write has to fail.
    const QString path = dir.filePath(QStringLiteral("missing/报表.xlsx"));
    const QString message = ReportExport::reconciliation(db, {}, path);
    EXPECT_TRUE(message.startsWith(QStringLiteral("导出失败："))) << message.toStdString();
    // The message goes on past the prefix, so it gives a reason and not only the word for failure.
    EXPECT_GT(message.size(), QStringLiteral("导出失败：").size());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(scratchTables().isEmpty());
}

TEST_F(ReportExportBooks, PartnerSheetsWriteAmountsAsNumbersAndLeaveContinuationDatesBlank) {
    PartnerBalanceRow owes;
    owes.name = QStringLiteral("乙公司");
    // 30050 fen is 300.50 yuan, written as the number 300.5; the payable left unset comes out as
    // 0.
    owes.receivable = Money::fromFen(30050);
    const QString balances = dir.filePath(QStringLiteral("对帐.xlsx"));
    ASSERT_EQ(ReportExport::reconciliation(db, {owes}, balances), DatasetToExcel::successText(balances));
    const SheetReader reconciliation(balances);
    EXPECT_EQ(reconciliation.row(1, QStringLiteral("C")),
              (QStringList{text(QStringLiteral("单位全名")), text(QStringLiteral("应收款")),
                           text(QStringLiteral("应付款"))}));
    EXPECT_EQ(
        reconciliation.row(2, QStringLiteral("C")),
        (QStringList{text(QStringLiteral("乙公司")), QStringLiteral("n:300.5"), QStringLiteral("n:0")}));

    PartnerLedgerRow first, second;
    // The second row shares the number and has no shown date, as a continuation line does, so its
    // date cell stays blank.
    first.shownDate = QDate(2026, 1, 2);
    first.number = second.number = QStringLiteral("QT20260102001");
    first.debit = Money::fromYuan(300);
    second.credit = Money::fromYuan(300);
    const QString detail = dir.filePath(QStringLiteral("明细.xlsx"));
    ASSERT_EQ(ReportExport::partnerDetail(db, {first, second}, detail), DatasetToExcel::successText(detail));
    const SheetReader ledger(detail);
    EXPECT_EQ(ledger.row(1, QStringLiteral("F")),
              (QStringList{text(QStringLiteral("日期")), text(QStringLiteral("单据编号")),
                           text(QStringLiteral("摘要")), text(QStringLiteral("增加")),
                           text(QStringLiteral("减少")), text(QStringLiteral("应收余额"))}));
    EXPECT_EQ(ledger.cell(QStringLiteral("A2")), serial(QDate(2026, 1, 2)));
    EXPECT_EQ(ledger.cell(QStringLiteral("A3")), QString());
    // Credit lands in column E under the "减少" heading.
    EXPECT_EQ(ledger.cell(QStringLiteral("E3")), QStringLiteral("n:300"));
}

TEST_F(ReportExportBooks, JournalSheetIsLaidOutForPrintingWithoutAHeadingRow) {
    CashJournal::Result journal;
    JournalRow in, out;
    in.kind = QStringLiteral("收款单");
    in.number = QStringLiteral("SK1");
    in.summary = QStringLiteral("收到货款");
    in.amount = Money::fromYuan(100);
    out.kind = QStringLiteral("付款单");
    out.number = QStringLiteral("FK1");
    // 2550 fen is 25.5 yuan, and the net cash 100 - 25.5 = 74.5 shows in the totals row.
    out.amount = Money::fromFen(2550);
    journal.receipts = {in};
    journal.payments = {out};
    journal.received = in.amount;
    journal.paid = out.amount;
    const QString path = dir.filePath(QStringLiteral("日记.xlsx"));

    ASSERT_EQ(ReportExport::journal(db, QStringLiteral("某公司2026-1-2现金日记"), journal, path),
              DatasetToExcel::successText(path));
    const SheetReader sheet(path);
    const QStringList heading = {text(QStringLiteral("单据类型")), text(QStringLiteral("单据编号")),
                                 text(QStringLiteral("摘要")), text(QStringLiteral("金额"))};
    // Expected layout row by row: title, totals, a blank row, then for each side a label, its own
    // heading row and its rows. There is no heading at the top, and a missing summary leaves its
    // cell empty.
    const QList<QStringList> expected = {
        {text(QStringLiteral("某公司2026-1-2现金日记")), QString(), QString(), QString()},
        {text(QStringLiteral("实际收款现金:100")), text(QStringLiteral("实际付款现金:25.5")),
         text(QStringLiteral("现金:74.5")), QString()},
        {QString(), QString(), QString(), QString()},
        {text(QStringLiteral("收款:")), QString(), QString(), QString()},
        heading,
        {text(QStringLiteral("收款单")), text(QStringLiteral("SK1")), text(QStringLiteral("收到货款")),
         QStringLiteral("n:100")},
        {QString(), QString(), QString(), QString()},
        {text(QStringLiteral("付款:")), QString(), QString(), QString()},
        heading,
        {text(QStringLiteral("付款单")), text(QStringLiteral("FK1")), QString(), QStringLiteral("n:25.5")},
    };
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(sheet.row(r + 1, QStringLiteral("D")), expected.at(r)) << "row " << r + 1;
    // Ten rows in total: title, totals, blank, then label, heading and one row for receipts,
    // blank, and label, heading and one row for payments.
    EXPECT_EQ(sheet.rowCount(), 10);
}
