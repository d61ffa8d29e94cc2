#include "Voucher.h"

namespace ledgora {

namespace {

bool transferLinePresent(const VoucherLine &line) {
    return !line.subjectName.trimmed().isEmpty() && !line.pairedAccount.trimmed().isEmpty();
}

} // namespace

QString Voucher::summary() const {
    if (!summaryText.isEmpty())
        return summaryText;
    const QString firstName = lines.isEmpty() ? QString() : lines.first().subjectName;
    const QString firstAmount = lines.isEmpty() ? QString() : lines.first().amountText.trimmed();
    switch (kind) {
    case VoucherKind::Id::Receipt:
        return QStringLiteral("收到【") + partnerName + QStringLiteral("】款") + firstAmount +
               QStringLiteral("元");
    case VoucherKind::Id::Payment:
        return QStringLiteral("付给【") + partnerName + QStringLiteral("】") + firstAmount +
               QStringLiteral("元");
    case VoucherKind::Id::IncomeSlip:
        return QStringLiteral("【") + firstName + QStringLiteral("】等收入共") + total().toShortest() +
               QStringLiteral("元");
    case VoucherKind::Id::CashExpense:
        return QStringLiteral("现金付【") + firstName + QStringLiteral("】等费用共") + total().toFixed() +
               QStringLiteral("元");
    case VoucherKind::Id::PartnerExpense:
        return QStringLiteral("往来支出【") + firstName + QStringLiteral("】等费用共") + total().toFixed() +
               QStringLiteral("元");
    case VoucherKind::Id::Transfer:
        for (const VoucherLine &line : lines) {
            if (transferLinePresent(line))
                return QStringLiteral("从【") + line.subjectName + QStringLiteral("】转款到【") +
                       line.pairedAccount + QStringLiteral("】");
        }
        break;
    }
    return {};
}

Money Voucher::total() const {
    Money sum;
    for (const VoucherLine &line : lines) {
        if (kind == VoucherKind::Id::Transfer && !transferLinePresent(line))
            continue;
        sum += line.amount().value_or(Money());
    }
    return sum;
}

int Voucher::lineNumber(int index) const {
    const int stored = index >= 0 && index < lines.size() ? lines.at(index).gridLine : 0;
    return stored > 0 ? stored : index + 1;
}

bool Voucher::isPresent(int index) const {
    const VoucherLine &line = lines.at(index);
    if (kind == VoucherKind::Id::Transfer)
        return transferLinePresent(line);
    return !line.subjectName.trimmed().isEmpty();
}

} // namespace ledgora
