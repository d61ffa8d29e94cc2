/*
 * Builds each voucher kind's generated summary from the partner name, the first line's subject
 * name or amount cell, or the voucher total. The amount-led summaries quote the first line's typed
 * text trimmed. The total-led ones format the total: incomeSlip with toShortest, the two expense
 * kinds with toFixed.
 */
#include "KindSummaries.h"

#include "Voucher.h"

namespace ledgora {

namespace {

// A voucher without lines gives an empty name, so the summary still builds, just with nothing
// between the brackets.
QString firstName(const Voucher &voucher) {
    return voucher.lines.isEmpty() ? QString() : voucher.lines.first().subjectName;
}

QString firstAmount(const Voucher &voucher) {
    return voucher.lines.isEmpty() ? QString() : voucher.lines.first().amountText.trimmed();
}

} // namespace

QString KindSummaries::receipt(const Voucher &voucher) {
    return QStringLiteral("收到【") + voucher.partnerName + QStringLiteral("】款") + firstAmount(voucher) +
           QStringLiteral("元");
}

QString KindSummaries::payment(const Voucher &voucher) {
    return QStringLiteral("付给【") + voucher.partnerName + QStringLiteral("】") + firstAmount(voucher) +
           QStringLiteral("元");
}

QString KindSummaries::incomeSlip(const Voucher &voucher) {
    return QStringLiteral("【") + firstName(voucher) + QStringLiteral("】等收入共") +
           voucher.total().toShortest() + QStringLiteral("元");
}

QString KindSummaries::cashExpense(const Voucher &voucher) {
    return QStringLiteral("现金付【") + firstName(voucher) + QStringLiteral("】等费用共") +
           voucher.total().toFixed() + QStringLiteral("元");
}

QString KindSummaries::partnerExpense(const Voucher &voucher) {
    return QStringLiteral("往来支出【") + firstName(voucher) + QStringLiteral("】等费用共") +
           voucher.total().toFixed() + QStringLiteral("元");
}

QString KindSummaries::transfer(const Voucher &voucher) {
    // Lines that are not present are skipped, so a blank leading row never makes an empty pair;
    // with no present line the summary is empty.
    for (int i = 0; i < voucher.lines.size(); ++i) {
        if (!voucher.isPresent(i))
            continue;
        const VoucherLine &line = voucher.lines.at(i);
        return QStringLiteral("从【") + line.subjectName + QStringLiteral("】转款到【") + line.pairedAccount +
               QStringLiteral("】");
    }
    return {};
}

} // namespace ledgora
