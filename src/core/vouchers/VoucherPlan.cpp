/*
 * Builds a voucher's ledger plan with its kind's builder, and builds a red reversal's plan by
 * making the posting plan again and turning each row round. Partner rows swap d and j, and every
 * step flips. Amounts and `realje` flip as the kind's Reversal flags say, and each summary becomes
 * the reversal text.
 */
#include "VoucherPlan.h"

namespace ledgora {

QString VoucherPlan::postingSummary(const Voucher &voucher) {
    if (voucher.kindInfo().postsGeneratedSummary) {
        // A copy with the typed summary cleared, so summary() falls back to the kind's generated
        // text.
        Voucher generated = voucher;
        generated.summaryText.clear();
        return generated.summary();
    }
    return voucher.summary();
}

VoucherPlan VoucherPlan::posting(const Voucher &voucher) {
    VoucherPlan plan;
    plan.summary = postingSummary(voucher);
    voucher.kindInfo().buildPlan(voucher, plan);
    return plan;
}

VoucherPlan VoucherPlan::reversal(const Voucher &voucher, const QString &reversalText) {
    const VoucherPlan posted = posting(voucher);
    const VoucherKind::Reversal &rule = voucher.kindInfo().reversal;
    VoucherPlan plan;
    plan.summary = reversalText;
    plan.compensating = true;
    for (const PartnerRow &row : posted.partner)
        plan.partner.append({row.d, row.j, reversalText});
    for (TotalRow row : posted.totals) {
        row.amount = rule.negatesTotalAmount ? -row.amount : row.amount;
        row.step = -row.step;
        row.realje = rule.negatesTotalRealje ? -row.realje : row.realje;
        plan.totals.append(row);
    }
    for (MoneyRow row : posted.money) {
        // A slip settled with 0 wrote a money row of 0; there is nothing to compensate.
        if (row.amount.isZero())
            continue;
        row.amount = -row.amount;
        if (rule.negatesMoneyRealje)
            row.realje = -row.realje;
        row.summary = reversalText;
        if (rule.notesMoneySupplement)
            row.summary += row.ledger == MoneyAccount::Id::Bank ? QStringLiteral(" 金额补充")
                                                                : QStringLiteral(" 现金补充");
        plan.money.append(row);
    }
    return plan;
}

} // namespace ledgora
