/*
 * Turns a voucher window's fields into a VoucherPage. readInputs gathers the fonts from the
 * settings store, plus the print layout, the extra lines and the company details. build composes
 * every text band, the table and the paper from those inputs and the view, and prepare chains the
 * two. build itself reads no database, and the font settings are checked before anything else is
 * loaded.
 */
#include "VoucherPrintout.h"

#include "db/Database.h"
#include "db/SettingsStore.h"
#include "vouchers/AmountInWords.h"

#include <QtMath>

namespace ledgora {

namespace {

const QString Blanks2 = QStringLiteral("  ");
const QString Blanks3 = QStringLiteral("   ");

// The size is trimmed and must parse as a whole number above 0: " 12" gives 12, while "0", "12.5"
// or "abc" fail and put the untrimmed text into the error. Every font starts not bold.
std::optional<VoucherPage::Font> fontSetting(const SettingsStore &settings, const QString &nameKey,
                                             const QString &sizeKey, QString *error) {
    const QString sizeText = settings.value(sizeKey).trimmed();
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    if (!ok || size <= 0) {
        if (error)
            *error = QStringLiteral("'%1' 不是有效的整数值").arg(settings.value(sizeKey));
        return std::nullopt;
    }
    return VoucherPage::Font{settings.value(nameKey), size, false};
}

} // namespace

VoucherPage VoucherPrintout::build(const Inputs &inputs, const VoucherPrintView &view) {
    const PrintLayout &layout = inputs.layout;
    const VoucherKind &kind = VoucherKind::of(view.kind);
    // Kinds with a settled-amount caption print the received or paid amount on the handler line
    // and move the clerk part to the capitals line.
    const bool settledKind = !kind.printSettledCaption.isEmpty();

    VoucherPage page;
    page.title = inputs.company.name + kind.caption;
    // Bold is set after the choice, so the title is bold whichever font is used.
    page.titleFont =
        kind.printsOwnTitleFont ? inputs.receiptTitleFont : VoucherPage::Font{QStringLiteral("宋体"), 12};
    page.titleFont.bold = true;
    page.detailFont = inputs.detailFont;

    const QString addressPart =
        layout.address ? QStringLiteral("地址：") + inputs.company.address : QString();
    const QString phonePart = layout.phone ? QStringLiteral("电话：") + inputs.company.phone : QString();
    const QString handlerPart =
        layout.handler ? QStringLiteral("经手人：") + view.handler + Blanks2 : QString();
    const QString clerkPart = layout.clerk ? QStringLiteral("录入员：") + view.clerk + Blanks2 : QString();
    // The date and number parts carry two leading blanks to keep them apart from the part before
    // them in the header line.
    const QString datePart = layout.date ? Blanks2 + QStringLiteral("日期：") + view.dateText : QString();
    const QString numberPart =
        layout.number ? Blanks2 + QStringLiteral("单据编号：") + view.number : QString();
    // The partner is printed only when the layout asks for it and the kind has a partner at all.
    const QString partnerPart =
        layout.partner && kind.hasPartner() ? kind.counterpartyCaption + view.partner : QString();

    page.headerLine = partnerPart + datePart + numberPart;

    const QString amountCaption = QStringLiteral("金额");
    const QString remarkCaption = QStringLiteral("备注");
    // The shares add up to 200 in both layouts, and the last row is always the 【合计】 total in its
    // shortest form.
    if (kind.hasPairedLines()) {
        // Paired lines name both accounts; the subject column's share is split between them.
        page.columns = {{kind.printLinesCaption, 62, Qt::AlignLeft},
                        {kind.printPairedLinesCaption, 63, Qt::AlignLeft},
                        {amountCaption, 30, Qt::AlignHCenter},
                        {remarkCaption, 45, Qt::AlignHCenter}};
        for (const VoucherLine &line : view.lines)
            page.rows.push_back({line.subjectName, line.pairedAccount, line.amountText, line.remark});
        page.rows.push_back({QStringLiteral("【合计】"), QString(), view.total.toShortest(), QString()});
    } else {
        page.columns = {{kind.printLinesCaption, 125, Qt::AlignLeft},
                        {amountCaption, 30, Qt::AlignHCenter},
                        {remarkCaption, 45, Qt::AlignHCenter}};
        for (const VoucherLine &line : view.lines)
            page.rows.push_back({line.subjectName, line.amountText, line.remark});
        page.rows.push_back({QStringLiteral("【合计】"), view.total.toShortest(), QString()});
    }

    page.capitalsLine = QStringLiteral("合计金额大写：") + AmountInWords::chinese(view.total);
    if (settledKind) {
        page.capitalsLine += Blanks3 + clerkPart;
        // The settled amount is the text as typed, and when it cannot be read as an amount the
        // words in brackets stay empty.
        const QString settledWords = AmountInWords::chinese(view.settledAmountText).value_or(QString());
        page.handlerLine = kind.printSettledCaption + view.settledAmountText + QStringLiteral(" 元(") +
                           settledWords + QStringLiteral(")") + Blanks3 + handlerPart;
    } else if (!handlerPart.isEmpty() || !clerkPart.isEmpty()) {
        // With neither part the handler line stays empty, so that band is not printed.
        page.handlerLine = handlerPart + QStringLiteral(" ") + clerkPart;
    }

    // Without an address the line holds only the phone part, which may itself be empty.
    if (!addressPart.isEmpty())
        page.addressLine = addressPart + Blanks3 + phonePart;
    else
        page.addressLine = phonePart;
    page.extraLines = inputs.extraLines;

    // The paper size is rounded to whole millimetres, so 241.4 gives 241, while margins keep their
    // fractions.
    page.paperWidth = qRound(layout.paperWidth);
    page.paperHeight = qRound(layout.paperHeight);
    page.leftMargin = layout.leftMargin;
    page.topMargin = layout.topMargin;
    page.rightMargin = layout.rightMargin;
    page.bottomMargin = layout.bottomMargin;
    return page;
}

std::optional<VoucherPrintout::Inputs> VoucherPrintout::readInputs(Database &db, VoucherKind::Id kind,
                                                                   QString *error) {
    const SettingsStore settings(db);
    const std::optional<VoucherPage::Font> detail =
        fontSetting(settings, QStringLiteral("mxfontname"), QStringLiteral("mxfontsize"), error);
    if (!detail)
        return std::nullopt;
    // Other kinds get a default font that build does not use, and only a kind that prints its own
    // title font reads and checks the btfont settings.
    std::optional<VoucherPage::Font> title = VoucherPage::Font{};
    if (VoucherKind::of(kind).printsOwnTitleFont)
        title = fontSetting(settings, QStringLiteral("btfontname"), QStringLiteral("btfontsize"), error);
    if (!title)
        return std::nullopt;

    // The books are read only after both fonts are valid.
    Inputs inputs;
    inputs.layout = PrintLayout::load(db);
    inputs.extraLines = PrintLayout::loadExtraLines(db);
    inputs.company = CompanyDetails::read(db);
    inputs.detailFont = *detail;
    inputs.receiptTitleFont = *title;
    return inputs;
}

std::optional<VoucherPage> VoucherPrintout::prepare(Database &db, const VoucherPrintView &view,
                                                    QString *error) {
    const std::optional<Inputs> inputs = readInputs(db, view.kind, error);
    if (!inputs)
        return std::nullopt;
    return build(*inputs, view);
}

} // namespace ledgora
