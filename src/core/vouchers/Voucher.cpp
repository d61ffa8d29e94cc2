#include "Voucher.h"

namespace ledgora {

QString Voucher::summary() const {
    if (!summaryText.isEmpty())
        return summaryText;
    const QString firstAmount = lines.isEmpty() ? QString() : lines.first().amountText.trimmed();
    switch (kind) {
    case VoucherKind::Id::Receipt:
        return QStringLiteral("收到【") + partnerName + QStringLiteral("】款") + firstAmount +
               QStringLiteral("元");
    case VoucherKind::Id::Payment:
        return QStringLiteral("付给【") + partnerName + QStringLiteral("】") + firstAmount +
               QStringLiteral("元");
    default:
        // The other kinds bring their generated summaries with their own posting.
        return summaryText;
    }
}

Money Voucher::total() const {
    Money sum;
    for (const VoucherLine &line : lines)
        sum += line.amount().value_or(Money());
    return sum;
}

} // namespace ledgora
