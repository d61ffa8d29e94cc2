/*
 * Checks voucher and report printing end to end by exporting pages to PDF and reading their text
 * back. VoucherPrintout::build turns layout inputs and a voucher view into pages, which
 * VoucherPageRenderer or a BandedReport draws. PdfExport saves them, and pdfPages splits the text
 * per page and strips all blanks, so expected strings are written without spaces. Each test may
 * replace the printer and file-name hooks through PrinterAccess::setFactory and
 * PdfExport::setFileNameAsker; the fixture empties both in TearDown. The GUI tests drive the
 * Tfmprintview preview and printVoucher against messenger answers queued before each step.
 */
#include "printing/VoucherPrinting.h"
#include "QtPrinters.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "printing/BandedReport.h"
#include "printing/PdfExport.h"
#include "printing/PrinterAccess.h"
#include "printing/Tfmprintview.h"
#include "printing/VoucherPageRenderer.h"
#include "printing/VoucherPrintout.h"
#include "support/ModalAnswer.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;
using Id = VoucherKind::Id;

namespace {

// The text of each page of a PDF, as poppler reads it, with the blanks taken out.
QStringList pdfPages(const QString &path) {
    // pdftotext runs as a separate process; the "-" target sends the text to standard output, and
    // -layout keeps each printed row's cells together, so a whole row such as "现金1000.5第1行" can be
    // matched once the blanks are gone.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 30 seconds; a timeout only fails this expectation, and the test goes on with
    // whatever output was read.
    EXPECT_TRUE(process.waitForFinished(30000));
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Spaces, tabs and line breaks are all removed, so "日期：2026-1-1 至 2026-1-31" is checked as
    // "日期：2026-1-1至2026-1-31". The form feed is not in the set, so page breaks survive for the
    // split below.
    text.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    QStringList pages = text.split(QLatin1Char('\f'));
    // When the text ends with a form feed, the split leaves an empty last item; dropping it makes
    // the list size equal the page count the tests compare against.
    if (!pages.isEmpty() && pages.back().isEmpty())
        pages.removeLast();
    return pages;
}

// Print inputs with one company and two extra lines. flagsOn switches all eight layout flags
// together, so a kind's on and off cases differ only in which optional bands print.
VoucherPrintout::Inputs inputs(bool flagsOn) {
    VoucherPrintout::Inputs in;
    PrintLayout &l = in.layout;
    l.number = l.date = l.partner = l.address = l.phone = l.handler = l.extraText = l.clerk = flagsOn;
    in.company = {QStringLiteral("明远商贸"), QStringLiteral("江城路8号"), QStringLiteral("027-5551234")};
    in.extraLines = {QStringLiteral("商品保修一年"), QStringLiteral("谢谢惠顾")};
    in.detailFont = {QStringLiteral("宋体"), 12};
    in.receiptTitleFont = {QStringLiteral("宋体"), 13};
    return in;
}

// Voucher view with set header fields and lineCount lines whose subject and paired account
// alternate between 现金 and 工商银行, so odd and even lines can be told apart on the page.
VoucherPrintView voucher(Id kind, int lineCount = 2) {
    VoucherPrintView v;
    v.kind = kind;
    v.dateText = QStringLiteral("2026-1-5");
    v.number = QStringLiteral("SK20260105001");
    v.partner = QStringLiteral("华东五金");
    v.handler = QStringLiteral("张三");
    v.clerk = QStringLiteral("李四");
    for (int i = 0; i < lineCount; ++i) {
        VoucherLine line;
        line.subjectName = i % 2 == 0 ? QStringLiteral("现金") : QStringLiteral("工商银行");
        line.pairedAccount = i % 2 == 0 ? QStringLiteral("工商银行") : QStringLiteral("现金");
        line.amountText = i == 0 ? QStringLiteral("1000.5") : QStringLiteral("234.06");
        line.remark = QStringLiteral("第%1行").arg(i + 1);
        v.lines.push_back(line);
    }
    // The total does not follow lineCount: Money::fromFen(123456) prints as "【合计】1234.56" and in
    // capitals as 壹千贰佰叁拾肆圆伍角陆分, which is why one capitals string serves every case.
    v.total = Money::fromFen(123456);
    // Shown on income slips as "实收金额：1200元(壹千贰佰圆)".
    v.settledAmountText = QStringLiteral("1200");
    return v;
}

class VoucherPrinting : public ::testing::Test {
protected:
    test::TempDir dir;

    // The earlier out.pdf is removed first, so a save that fails cannot leave a previous step's
    // pages to be read back.
    QStringList printed(const PrintablePages &pages) {
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        QFile::remove(path);
        EXPECT_TRUE(PdfExport::save(pages, path));
        return pdfPages(path);
    }

    // Emptying both hooks keeps a printer or file-name answer set by one test from reaching the
    // next one.
    void TearDown() override {
        PrinterAccess::setFactory({});
        PdfExport::setFileNameAsker({});
    }
};

// One kind and flag setting, with texts that must appear, or must not appear, on the single
// printed page.
struct PageCase {
    Id kind;
    bool flagsOn;
    QStringList present;
    QStringList absent;
};

} // namespace

TEST_F(VoucherPrinting, EachKindPrintsItsBandsWithAllFlagsOnAndOff) {
    const QString capitals = QStringLiteral("合计金额大写：壹千贰佰叁拾肆圆伍角陆分");
    // Texts printed for every kind whatever the flags: the capitals line, both extra lines, the
    // total row and the 金额备注 end of the column titles.
    const QStringList always = {capitals, QStringLiteral("商品保修一年"), QStringLiteral("谢谢惠顾"),
                                QStringLiteral("【合计】1234.56"), QStringLiteral("金额备注")};
    // The date and number texts; the off cases list them as absent because those flags are then
    // off.
    const QStringList header = {QStringLiteral("日期：2026-1-5"), QStringLiteral("单据编号：SK20260105001")};
    // Present texts are whole rows: "付款单位：华东五金日期：…" shows that a receipt prints partner, date and
    // number on one line. The transfer with flags on must still print no "单位：" line.
    const PageCase cases[] = {
        {Id::Receipt,
         true,
         {QStringLiteral("明远商贸收款单"),
          QStringLiteral("付款单位：华东五金日期：2026-1-5单据编号：SK20260105001"),
          QStringLiteral("收款帐户名称"), QStringLiteral("现金1000.5第1行"),
          QStringLiteral("经手人：张三录入员：李四"), QStringLiteral("地址：江城路8号电话：027-5551234")},
         {}},
        {Id::Receipt,
         false,
         {QStringLiteral("明远商贸收款单"), QStringLiteral("工商银行234.06第2行")},
         header + QStringList{QStringLiteral("付款单位"), QStringLiteral("经手人"), QStringLiteral("录入员"),
                              QStringLiteral("地址："), QStringLiteral("电话：")}},
        {Id::IncomeSlip,
         true,
         {QStringLiteral("明远商贸收入单"), QStringLiteral("收入项目名称"),
          capitals + QStringLiteral("录入员：李四"),
          QStringLiteral("实收金额：1200元(壹千贰佰圆)经手人：张三"), QStringLiteral("付款单位：华东五金")},
         {}},
        {Id::IncomeSlip,
         false,
         {QStringLiteral("实收金额：1200元(壹千贰佰圆)")},
         header + QStringList{QStringLiteral("经手人"), QStringLiteral("录入员"), QStringLiteral("地址：")}},
        {Id::Transfer,
         true,
         {QStringLiteral("明远商贸提现转帐"), QStringLiteral("付款帐户名称收款帐户名称金额备注"),
          QStringLiteral("现金工商银行1000.5第1行"), QStringLiteral("日期：2026-1-5单据编号：SK20260105001"),
          QStringLiteral("经手人：张三录入员：李四")},
         {QStringLiteral("单位：")}},
        {Id::Transfer,
         false,
         {QStringLiteral("工商银行现金234.06第2行")},
         header + QStringList{QStringLiteral("经手人"), QStringLiteral("电话：")}},
    };
    for (const PageCase &c : cases) {
        // Failures are tagged with the kind's number and on or off, since all six cases share one
        // test.
        SCOPED_TRACE(testing::Message() << int(c.kind) << (c.flagsOn ? " on" : " off"));
        const QStringList pages =
            printed(VoucherPageRenderer(VoucherPrintout::build(inputs(c.flagsOn), voucher(c.kind))));
        // ASSERT inside the loop ends the whole test at the first case that spills onto a second
        // page.
        ASSERT_EQ(pages.size(), 1);
        for (const QString &text : always + c.present)
            EXPECT_TRUE(pages[0].contains(text)) << text.toStdString() << "\n" << pages[0].toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(pages[0].contains(text)) << text.toStdString();
    }
}

// The printing fonts give some radicals the glyph of their ideograph; the PDF must still read back the
// ideograph, so that the exported file can be searched and copied from.
TEST_F(VoucherPrinting, ExportedTextReadsBackTheIdeographsNotTheirRadicals) {
    VoucherPrintView slip = voucher(Id::Receipt);
    slip.lines[0].remark = QStringLiteral("请出示收据");
    BandedReport report;
    report.setTitle(QStringLiteral("银行流水帐"));
    report.setColumns(
        {{QStringLiteral("摘要"), 40, Qt::AlignLeft}, {QStringLiteral("金额"), 16, Qt::AlignRight}});
    report.addRow({QStringLiteral("提示：见第二行"), QStringLiteral("88")});
    const struct {
        const char *what;
        QStringList pages;
        QStringList expected;
    } cases[] = {
        {"voucher",
         printed(VoucherPageRenderer(VoucherPrintout::build(inputs(true), slip))),
         {QStringLiteral("合计金额大写"), QStringLiteral("现金1000.5请出示收据"),
          QStringLiteral("工商银行234.06第2行")}},
        {"report",
         printed(report),
         {QStringLiteral("银行流水帐"), QStringLiteral("摘要金额"), QStringLiteral("提示：见第二行88"),
          QStringLiteral("页数：1")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Pages are joined, so a text is found wherever a page break falls.
        const QString text = c.pages.join(QString());
        for (const QString &expected : c.expected)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        QString radicals;
        for (const QChar ch : text)
            if (ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF)
                radicals += ch;
        EXPECT_EQ(radicals, QString()) << text.toStdString();
    }
}

TEST_F(VoucherPrinting, ALongVoucherRepeatsTheColumnTitlesOnEveryPage) {
    VoucherPrintout::Inputs in = inputs(true);
    // A paper height of 100 leaves room for only a few lines, so 40 lines must spread over at
    // least three pages.
    in.layout.paperHeight = 100;
    const QStringList pages =
        printed(VoucherPageRenderer(VoucherPrintout::build(in, voucher(Id::Payment, 40))));
    ASSERT_GE(pages.size(), 3);
    const QString all = pages.join(QString());
    // Every remark from 第1行 to 第40行 must appear somewhere, so no line is lost at a page break.
    for (int i = 1; i <= 40; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("第%1行").arg(i))) << i;
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("付款帐户名称金额备注")));
    // The extra text prints after the lines, so it is expected on the last page.
    EXPECT_TRUE(pages.back().contains(QStringLiteral("谢谢惠顾")));
}

TEST_F(VoucherPrinting, MarginsWiderThanThePaperStillPrint) {
    VoucherPrintout::Inputs in = inputs(true);
    in.layout.paperWidth = 50;
    // The margins, 40 + 40, exceed the paper width of 50; the test only requires that at least one
    // page still comes out.
    in.layout.leftMargin = in.layout.rightMargin = 40;
    EXPECT_FALSE(printed(VoucherPageRenderer(VoucherPrintout::build(in, voucher(Id::Receipt)))).isEmpty());
}

TEST_F(VoucherPrinting, ABandedReportPaginatesWithItsHeaderAndPageNumbers) {
    BandedReport report;
    report.setTitle(QStringLiteral("明远商贸现金流水帐"));
    report.setCaptions({QStringLiteral("日期：2026-1-1 至 2026-1-31")});
    report.setColumns({{QStringLiteral("单据编号"), 24, Qt::AlignLeft},
                       {QStringLiteral("摘要"), 40, Qt::AlignLeft},
                       {QStringLiteral("金额"), 16, Qt::AlignRight}});
    // 200 rows, with the second addRow argument true on every seventh row. Numbers are padded to
    // three digits: i = 7 gives "SK2026010007" and i = 200 gives "SK2026010200".
    for (int i = 1; i <= 200; ++i)
        report.addRow({QStringLiteral("SK2026010%1").arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("货款%1").arg(i), QString::number(i * 10)},
                      i % 7 == 0);
    report.setFooterCaptions({QStringLiteral("现金余额：8888")});

    const QStringList pages = printed(report);
    ASSERT_GE(pages.size(), 3);
    // A writer with the report's own page layout lets pageCount measure the same paper the export
    // used, so the two counts must agree.
    QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
    probe.setPageLayout(report.pageLayout());
    EXPECT_EQ(pages.size(), report.pageCount(probe));
    int rows = 0;
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("明远商贸现金流水帐")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("日期：2026-1-1至2026-1-31")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("单据编号摘要金额")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("现金余额：8888")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("页数：%1").arg(p + 1)));
        // Each row's 摘要 holds 货款 once, and no header text contains it, so the per-page counts add
        // to 200 only when no row is lost or repeated at a page break.
        rows += int(pages[p].count(QStringLiteral("货款")));
    }
    EXPECT_EQ(rows, 200);
    EXPECT_TRUE(pages.back().contains(QStringLiteral("SK2026010200货款200")));
}

TEST_F(VoucherPrinting, PreviewStepsThroughPagesAndPrintsToTheDefaultPrinter) {
    BandedReport report;
    report.setTitle(QStringLiteral("往来对帐"));
    // One narrow column and 200 rows force at least three preview pages.
    report.setColumns({{QStringLiteral("单位全名"), 1, Qt::AlignLeft}});
    for (int i = 0; i < 200; ++i)
        report.addRow({QStringLiteral("单位%1").arg(i)});
    ScriptedMessenger messenger;
    Tfmprintview view(report);
    view.resize(800, 600);
    view.show();
    // Processes events so the shown preview lays out its pages before pageCount is read.
    QApplication::processEvents();
    ASSERT_GE(view.pageCount(), 3);
    auto *page = view.findChild<QLineEdit *>(QStringLiteral("edit_page"));
    auto click = [&](const char *name) { view.findChild<QPushButton *>(QString::fromLatin1(name))->click(); };

    EXPECT_EQ(page->text(), QStringLiteral("1"));
    // btn_prior on page 1 leaves the preview on page 1, and btn_next on the last page stays there,
    // so paging is held within 1..pageCount.
    click("btn_prior");
    EXPECT_EQ(view.currentPage(), 1);
    click("btn_next");
    EXPECT_EQ(page->text(), QStringLiteral("2"));
    click("btn_last");
    EXPECT_EQ(view.currentPage(), view.pageCount());
    click("btn_next");
    EXPECT_EQ(view.currentPage(), view.pageCount());
    // Typing a page number and pressing Return jumps to that page.
    page->setText(QStringLiteral("2"));
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(view.currentPage(), 2);
    click("btn_first");
    EXPECT_EQ(page->text(), QStringLiteral("1"));

    // No printer: the preview says it cannot print.
    PrinterAccess::setFactory([] { return std::unique_ptr<QPrinter>(); });
    // sBitBtn5 prints; with a factory that returns no printer, the preview shows the refusal
    // message instead.
    click("sBitBtn5");
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("无法打印,请确认打印机是否已经准备好")});

    const QString path = dir.filePath(QStringLiteral("printer.pdf"));
    PrinterAccess::setFactory([path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    });
    click("sBitBtn5");
    // With a PDF printer the same button prints every page and adds no message, so the list still
    // holds only the earlier text.
    EXPECT_EQ(messenger.texts().size(), 1);
    EXPECT_EQ(pdfPages(path).size(), view.pageCount());

    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    // The asker gets the suggested name, the report title plus ".pdf", and answers with a path in
    // the temp dir in place of a dialog.
    PdfExport::setFileNameAsker([saved](QWidget *, const QString &suggested) {
        EXPECT_EQ(suggested, QStringLiteral("往来对帐.pdf"));
        return saved;
    });
    click("btn_pdf");
    EXPECT_TRUE(pdfPages(saved).front().contains(QStringLiteral("单位0")));
}

TEST_F(VoucherPrinting, PrintVoucherFollowsThePrintChoice) {
    test::TestHome home;
    Database db(home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey());
    const QString path = dir.filePath(QStringLiteral("printer.pdf"));
    // Every print goes to printer.pdf, so whether the file exists shows whether anything was
    // printed.
    PrinterAccess::setFactory([path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    });
    ScriptedMessenger messenger;

    // Both DontPrint and Escaped make printVoucher return false and leave no file.
    messenger.queuePrintChoice(Messenger::DontPrint);
    EXPECT_FALSE(printVoucher(nullptr, db, voucher(Id::Receipt), false));
    messenger.queuePrintChoice(Messenger::Escaped);
    EXPECT_FALSE(printVoucher(nullptr, db, voucher(Id::Receipt), false));
    EXPECT_FALSE(QFile::exists(path));

    messenger.queuePrintChoice(Messenger::Print);
    EXPECT_TRUE(printVoucher(nullptr, db, voucher(Id::Receipt), false));
    EXPECT_TRUE(pdfPages(path).front().contains(QStringLiteral("收款单")));
    // Removed so the print started by the posting below is checked on a fresh file.
    QFile::remove(path);

    // A print that a posting starts skips the choice.
    messenger.clear();
    // With the last argument true, printVoucher asks no print choice, the messenger records no
    // call at all, and the payment is printed directly.
    EXPECT_TRUE(printVoucher(nullptr, db, voucher(Id::Payment), true));
    EXPECT_TRUE(messenger.calls().isEmpty());
    EXPECT_TRUE(pdfPages(path).front().contains(QStringLiteral("付款单")));
}

TEST_F(VoucherPrinting, WithoutAPrinterTheUserIsToldAndGetsThePreview) {
    test::TestHome home;
    Database db(home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey());
    PrinterAccess::setFactory([] { return std::unique_ptr<QPrinter>(); });
    ScriptedMessenger messenger;
    QString shown;
    // The preview opens modally; whenModal records its object name and closes it, so that
    // printVoucher can return.
    test::whenModal(QStringLiteral("Tfmprintview"), [&shown](QWidget *preview) {
        shown = preview->objectName();
        preview->close();
    });
    // With no printer, printVoucher returns false after showing the message and the preview.
    EXPECT_FALSE(printVoucher(nullptr, db, voucher(Id::Receipt), true));
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("抱歉,您还没有安装打印机.")});
    EXPECT_EQ(shown, QStringLiteral("Tfmprintview"));
}
