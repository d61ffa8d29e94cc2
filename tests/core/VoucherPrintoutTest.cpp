/*
 * Checks how VoucherPrintout turns one voucher view and its print inputs into a VoucherPage: the
 * title, header, address, handler and capitals lines, table columns and rows, fonts and paper
 * size. The build tests pass hand-made Inputs, either allOn or allOff with every layout flag
 * cleared, together with a fixed view whose total of 123456 fen prints in capitals as 1234.56. The
 * prepare tests read company info, print settings, extra lines and font sizes from a test database
 * instead, and check rounding and error reporting. Each test builds its own page, so no state
 * passes between tests.
 */
#include "printing/VoucherPrintout.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;
using Id = VoucherKind::Id;

namespace {

// The layout is left at its default; the every-flag-on expectations below depend on that default
// printing the number, date, partner, address, phone, handler, extra text and clerk.
VoucherPrintout::Inputs allOn() {
    VoucherPrintout::Inputs inputs;
    inputs.company = {QStringLiteral("明远商贸"), QStringLiteral("江城路8号"), QStringLiteral("027-5551234")};
    inputs.extraLines = {QStringLiteral("保修一年"), QStringLiteral("谢谢惠顾")};
    inputs.detailFont = {QStringLiteral("宋体"), 10};
    inputs.receiptTitleFont = {QStringLiteral("黑体"), 16};
    return inputs;
}

// Only the layout flags are cleared and the company, extra lines and fonts are kept, so any text
// left on the page comes from parts that print whatever the flags say.
VoucherPrintout::Inputs allOff() {
    VoucherPrintout::Inputs inputs = allOn();
    PrintLayout &l = inputs.layout;
    l.number = l.date = l.partner = l.address = l.phone = l.handler = l.extraText = l.clerk = false;
    return inputs;
}

// The line amounts add up to the total: 1000.5 + 234.06 = 1234.56, which is
// Money::fromFen(123456). The second line has no remark and no paired account, so its row ends in
// an empty cell. The settled amount of 1200 is what income and partner-expense slips print as the
// amount received or paid.
VoucherPrintView view(Id kind) {
    VoucherPrintView v;
    v.kind = kind;
    v.dateText = QStringLiteral("2026-1-5");
    v.number = QStringLiteral("SK20260105001");
    v.partner = QStringLiteral("华东五金");
    v.handler = QStringLiteral("张三");
    v.clerk = QStringLiteral("admin");
    VoucherLine first;
    first.subjectName = QStringLiteral("现金");
    first.amountText = QStringLiteral("1000.5");
    first.remark = QStringLiteral("货款");
    first.pairedAccount = QStringLiteral("工行");
    VoucherLine second;
    second.subjectName = QStringLiteral("工行");
    second.amountText = QStringLiteral("234.06");
    v.lines = {first, second};
    v.total = Money::fromFen(123456);
    v.settledAmountText = QStringLiteral("1200");
    return v;
}

// Expected page text for one voucher kind; fields marked "all flags on" hold only when every
// layout flag is set.
struct KindCase {
    Id kind;
    const char *title;
    const char *header; // all flags on
    const char *lineCaption;
    const char *capitals;    // all flags on
    const char *handlerLine; // all flags on
};

} // namespace

TEST(VoucherPrintout, EveryKindWithEveryFlagOn) {
    const char *capitals = "合计金额大写：壹千贰佰叁拾肆圆伍角陆分";
    const char *plainHandler = "经手人：张三   录入员：admin  ";
    const char *dateNumber = "  日期：2026-1-5  单据编号：SK20260105001";
    // Cash expense and transfer have no partner, so their header begins with the date part alone.
    // The income slip and partner expense move the clerk onto the capitals line and put the
    // settled 1200, with its capitals, in front of the handler on the handler line.
    const KindCase cases[] = {
        {Id::Receipt, "明远商贸收款单", "付款单位：华东五金", "收款帐户名称", capitals, plainHandler},
        {Id::Payment, "明远商贸付款单", "收款单位：华东五金", "付款帐户名称", capitals, plainHandler},
        {Id::IncomeSlip, "明远商贸收入单", "付款单位：华东五金", "收入项目名称",
         "合计金额大写：壹千贰佰叁拾肆圆伍角陆分   录入员：admin  ",
         "实收金额：1200 元(壹千贰佰圆)   经手人：张三  "},
        {Id::CashExpense, "明远商贸现金支出单", "", "费用项目名称", capitals, plainHandler},
        {Id::PartnerExpense, "明远商贸往来支出单", "收费单位：华东五金", "费用项目名称",
         "合计金额大写：壹千贰佰叁拾肆圆伍角陆分   录入员：admin  ",
         "实付金额：1200 元(壹千贰佰圆)   经手人：张三  "},
        {Id::Transfer, "明远商贸提现转帐", "", "付款帐户名称", capitals, plainHandler},
    };
    for (const KindCase &c : cases) {
        const VoucherPage page = VoucherPrintout::build(allOn(), view(c.kind));
        SCOPED_TRACE(c.title);
        EXPECT_EQ(page.title, QString::fromUtf8(c.title));
        // The header is the partner part followed by the shared date and number part, so kinds
        // without a partner start with two spaces.
        EXPECT_EQ(page.headerLine, QString::fromUtf8(c.header) + QString::fromUtf8(dateNumber));
        EXPECT_EQ(page.columns.front().caption, QString::fromUtf8(c.lineCaption));
        EXPECT_EQ(page.capitalsLine, QString::fromUtf8(c.capitals));
        EXPECT_EQ(page.handlerLine, QString::fromUtf8(c.handlerLine));
        EXPECT_EQ(page.addressLine, QStringLiteral("地址：江城路8号   电话：027-5551234"));
        EXPECT_EQ(page.extraLines, QStringList({QStringLiteral("保修一年"), QStringLiteral("谢谢惠顾")}));
        // Two voucher lines plus the total row make three rows.
        ASSERT_EQ(page.rows.size(), 3u);
        EXPECT_EQ(page.rows.back().front(), QStringLiteral("【合计】"));
        EXPECT_TRUE(page.titleFont.bold);
    }
}

// With every flag off, the header, handler and address lines are empty, while the capitals line
// and both extra lines still print.
TEST(VoucherPrintout, EveryFlagOffLeavesTitleTableCapitalsAndExtraLines) {
    for (const Id kind : {Id::Receipt, Id::Payment, Id::CashExpense, Id::Transfer}) {
        const VoucherPage page = VoucherPrintout::build(allOff(), view(kind));
        EXPECT_TRUE(page.headerLine.isEmpty());
        EXPECT_TRUE(page.handlerLine.isEmpty());
        EXPECT_TRUE(page.addressLine.isEmpty());
        EXPECT_EQ(page.capitalsLine, QStringLiteral("合计金额大写：壹千贰佰叁拾肆圆伍角陆分"));
        EXPECT_EQ(page.extraLines.size(), 2);
    }
    // The slips with a received or paid amount always print it.
    const VoucherPage income = VoucherPrintout::build(allOff(), view(Id::IncomeSlip));
    // The clerk is off, but the three-space separator that would come before it stays at the end
    // of the capitals line.
    EXPECT_EQ(income.capitalsLine, QStringLiteral("合计金额大写：壹千贰佰叁拾肆圆伍角陆分   "));
    // The handler is off, so only the settled amount and its trailing separator remain.
    EXPECT_EQ(income.handlerLine, QStringLiteral("实收金额：1200 元(壹千贰佰圆)   "));
}

// Shows where the separators go when a single part of a pair prints: the phone alone drops the
// address and its separator, and the clerk alone keeps a single leading space.
TEST(VoucherPrintout, HandlerOrClerkAloneAndPhoneAlone) {
    VoucherPrintout::Inputs inputs = allOff();
    inputs.layout.phone = true;
    inputs.layout.clerk = true;
    VoucherPage page = VoucherPrintout::build(inputs, view(Id::Receipt));
    EXPECT_EQ(page.addressLine, QStringLiteral("电话：027-5551234"));
    EXPECT_EQ(page.handlerLine, QStringLiteral(" 录入员：admin  "));

    inputs = allOff();
    inputs.layout.address = true;
    inputs.layout.handler = true;
    page = VoucherPrintout::build(inputs, view(Id::Receipt));
    // The address alone keeps the separator that would come before the phone.
    EXPECT_EQ(page.addressLine, QStringLiteral("地址：江城路8号   "));
    EXPECT_EQ(page.handlerLine, QStringLiteral("经手人：张三   "));
}

// The total row shows the shortest form of the amount: 123450 fen prints as 1234.5, not 1234.50.
TEST(VoucherPrintout, TableHoldsTheLinesInOrderThenTheShortestTotal) {
    VoucherPrintView v = view(Id::Payment);
    v.total = Money::fromFen(123450);
    VoucherPage page = VoucherPrintout::build(allOn(), v);
    ASSERT_EQ(page.columns.size(), 3u);
    EXPECT_EQ(page.columns[1].caption, QStringLiteral("金额"));
    EXPECT_EQ(page.columns[1].width, 30);
    EXPECT_EQ(page.columns[2].caption, QStringLiteral("备注"));
    EXPECT_EQ(page.rows[0],
              QStringList({QStringLiteral("现金"), QStringLiteral("1000.5"), QStringLiteral("货款")}));
    // A line without a remark gives a null string in the remark column.
    EXPECT_EQ(page.rows[1], QStringList({QStringLiteral("工行"), QStringLiteral("234.06"), QString()}));
    EXPECT_EQ(page.rows[2], QStringList({QStringLiteral("【合计】"), QStringLiteral("1234.5"), QString()}));

    // The transfer names both accounts of each line.
    page = VoucherPrintout::build(allOn(), view(Id::Transfer));
    // The extra paired-account column moves the amount to index 2, so the total 123456 fen shows
    // up as rows[2][2] = 1234.56.
    ASSERT_EQ(page.columns.size(), 4u);
    EXPECT_EQ(page.columns[1].caption, QStringLiteral("收款帐户名称"));
    EXPECT_EQ(page.rows[0], QStringList({QStringLiteral("现金"), QStringLiteral("工行"),
                                         QStringLiteral("1000.5"), QStringLiteral("货款")}));
    EXPECT_EQ(page.rows[2][2], QStringLiteral("1234.56"));
}

// A receipt takes the receiptTitleFont from the inputs; a payment gets a bold title in size 12 and
// keeps the detail font, unbolded, in size 10.
TEST(VoucherPrintout, OnlyTheReceiptTakesTheTitleFontSetting) {
    EXPECT_EQ(VoucherPrintout::build(allOn(), view(Id::Receipt)).titleFont,
              (VoucherPage::Font{QStringLiteral("黑体"), 16, true}));
    EXPECT_EQ(VoucherPrintout::build(allOn(), view(Id::Payment)).titleFont,
              (VoucherPage::Font{QStringLiteral("宋体"), 12, true}));
    EXPECT_EQ(VoucherPrintout::build(allOn(), view(Id::Payment)).detailFont,
              (VoucherPage::Font{QStringLiteral("宋体"), 10, false}));
}

// prepare fills the inputs from the books rather than taking them from the caller, then builds the
// page in the same way.
TEST(VoucherPrintout, ReadsTheBooksAndRoundsThePaperToWholeMillimetres) {
    test::TestHome home;
    Database db{test::booksEngine(home)};
    db.exec(QStringLiteral("UPDATE customer_coinfo SET cval = ? WHERE cname = '公司名称'"),
            {QStringLiteral("明远")});
    db.exec(QStringLiteral("UPDATE customer_coinfo SET cval = ? WHERE cname = '电话'"),
            {QStringLiteral("5551234")});
    // The paper sizes 210.6 and 99.4 round to 211 and 99. Setting prt_dz to 0 turns off the
    // address, so the address line holds only the phone.
    db.exec(QStringLiteral("UPDATE customer_prtset SET paperwidth = 210.6, paperheight = 99.4, prt_dz = 0"));
    db.exec(QStringLiteral("INSERT INTO customer_prtsm (cont) VALUES ('保修一年')"));
    // The stored mxfontsize of 11 becomes the detail font size. No title font is stored here, and
    // the receipt title comes out as asserted below.
    SettingsStore(db).setValue(QStringLiteral("mxfontsize"), QStringLiteral("11"));

    QString error;
    const std::optional<VoucherPage> page = VoucherPrintout::prepare(db, view(Id::Receipt), &error);
    ASSERT_TRUE(page) << error.toStdString();
    EXPECT_EQ(page->title, QStringLiteral("明远收款单"));
    EXPECT_EQ(page->addressLine, QStringLiteral("电话：5551234"));
    EXPECT_EQ(page->extraLines, QStringList{QStringLiteral("保修一年")});
    EXPECT_EQ(page->detailFont, (VoucherPage::Font{QStringLiteral("宋体"), 11}));
    EXPECT_EQ(page->titleFont, (VoucherPage::Font{QStringLiteral("宋体"), 13, true}));
    EXPECT_EQ(page->paperWidth, 211);
    EXPECT_EQ(page->paperHeight, 99);
}

// A font size stored as text has to parse as a whole number, or prepare returns nothing and writes
// an error that quotes the stored value.
TEST(VoucherPrintout, AFontSizeThatIsNotAWholeNumberStopsThePrint) {
    test::TestHome home;
    Database db{test::booksEngine(home)};
    SettingsStore settings(db);
    settings.setValue(QStringLiteral("btfontsize"), QStringLiteral("12.5"));
    QString error;
    EXPECT_FALSE(VoucherPrintout::prepare(db, view(Id::Receipt), &error));
    EXPECT_EQ(error, QStringLiteral("'12.5' 不是有效的整数值"));
    // Only the receipt reads the title font.
    EXPECT_TRUE(VoucherPrintout::prepare(db, view(Id::Payment), &error));

    // Every kind reads mxfontsize, so an invalid value stops even a payment.
    settings.setValue(QStringLiteral("mxfontsize"), QStringLiteral("大"));
    EXPECT_FALSE(VoucherPrintout::prepare(db, view(Id::Payment), &error));
    EXPECT_EQ(error, QStringLiteral("'大' 不是有效的整数值"));
}
