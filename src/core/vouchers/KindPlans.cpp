/*
 * Fills a VoucherPlan for each voucher kind with partner lines, per-line totals and ledger entries
 * for cash and bank. Receipts and payments share partnerMoney, and income slips and partner
 * expenses share settledSlip, with a flag that picks the sign and wording. Cash expenses and
 * transfers have bodies of their own. Every function only appends to the plan's lists.
 */
#include "KindPlans.h"

#include "VoucherPlan.h"
#include "basedata/MoneyAccount.h"

namespace ledgora {

namespace {

using Ledger = MoneyAccount::Id;

// cashExpense and transfer write Yes in the flag field of their entries; partnerMoney and
// settledSlip write No.
const QString No = QStringLiteral("no");
const QString Yes = QStringLiteral("yes");

// A line whose amount does not parse counts as zero.
Money amountOf(const VoucherLine &line) {
    return line.amount().value_or(Money());
}

// Lines on the cash account add to cash, lines on any other money account add to bank, and other
// subjects add to neither. Each account then gets one money entry, and only when its sum is not
// zero: paying 100 from cash and 50 from bank writes -100 and -50.
void partnerMoney(const Voucher &v, VoucherPlan &plan, bool paying) {
    const Money total = v.total();
    Money cash;
    Money bank;
    for (const VoucherLine &line : v.lines) {
        const Money a = amountOf(line);
        if (const MoneyAccount *account = MoneyAccount::bySubjectId(line.subjectId))
            (account->id == Ledger::Cash ? cash : bank) += a;
        const QString text = QStringLiteral("【") + line.subjectName +
                             (paying ? QStringLiteral("】付给【") : QStringLiteral("】收到【")) +
                             v.partnerName + QStringLiteral("】款") + line.amountText.trimmed() +
                             QStringLiteral("元:") + v.handler;
        // A payment puts the amount in the first column and a receipt puts it in the second.
        plan.partner.append({paying ? a : Money(), paying ? Money() : a, text});
        plan.totals.append(
            {v.partnerName, line.subjectName, line.subjectName, QStringLiteral("-"), a, a, total, No});
    }
    const auto signedAmount = [paying](Money m) { return paying ? -m : m; };
    if (!cash.isZero())
        plan.money.append({Ledger::Cash, v.partnerName, MoneyAccount::cash().name, signedAmount(cash),
                           signedAmount(cash), QStringLiteral("ys"), No, plan.summary});
    if (!bank.isZero())
        plan.money.append({Ledger::Bank, v.partnerName, MoneyAccount::bank().name, signedAmount(bank),
                           signedAmount(bank), QStringLiteral("ys"), No, plan.summary});
}

// The settlement amount is parsed from text, counts as zero when unparsable, and may differ from
// the lines' total; the money entry carries both, the settled amount first and the total second.
void settledSlip(const Voucher &v, VoucherPlan &plan, bool income) {
    const Money total = v.total();
    const Money settled = Money::parse(v.settlementAmountText).value_or(Money());
    for (const VoucherLine &line : v.lines) {
        const Money a = amountOf(line);
        if (income)
            plan.partner.append({a, Money(), QStringLiteral("收入：") + line.subjectName});
        else
            plan.partner.append({Money(), a, QStringLiteral("往来支出：") + line.subjectName});
        plan.totals.append({v.partnerName, line.subjectName, v.settlementAccount, line.subjectId, a,
                            income ? a : -a, income ? total : -total, No});
    }
    // The settlement line goes on the side opposite the voucher lines: income lines sit in the
    // first column and their settlement in the second.
    if (income)
        plan.partner.append({Money(), settled, QStringLiteral("收款：") + v.settlementAccount});
    else
        plan.partner.append({settled, Money(), QStringLiteral("付款：") + v.settlementAccount});
    // Only a settlement account that is a money account gets a money entry; otherwise the slip
    // writes none.
    if (const MoneyAccount *account = MoneyAccount::bySubjectId(v.settlementAccountId))
        plan.money.append({account->id, v.partnerName, v.settlementAccount, income ? settled : -settled,
                           income ? total : -total, income ? QStringLiteral("yf") : QStringLiteral("ys"), No,
                           plan.summary});
}

} // namespace

void KindPlans::receipt(const Voucher &voucher, VoucherPlan &plan) {
    partnerMoney(voucher, plan, false);
}

void KindPlans::payment(const Voucher &voucher, VoucherPlan &plan) {
    partnerMoney(voucher, plan, true);
}

void KindPlans::incomeSlip(const Voucher &voucher, VoucherPlan &plan) {
    settledSlip(voucher, plan, true);
}

void KindPlans::partnerExpense(const Voucher &voucher, VoucherPlan &plan) {
    settledSlip(voucher, plan, false);
}

// Writes one totals row per line but a single cash entry for the whole voucher total, negative
// because the cash goes out.
void KindPlans::cashExpense(const Voucher &v, VoucherPlan &plan) {
    const QString cash = MoneyAccount::cash().name;
    const Money total = v.total();
    for (const VoucherLine &line : v.lines) {
        const Money a = amountOf(line);
        plan.totals.append(
            {QStringLiteral("---"), line.subjectName, cash, line.subjectId, a, -a, -total, Yes});
    }
    plan.money.append(
        {Ledger::Cash, QStringLiteral("-"), cash, -total, -total, QVariant(), Yes, plan.summary});
}

// Each line that is kept writes two opposite entries: 500 from cash to bank gives cash -500 and
// bank +500, and from bank to cash gives cash +500 and bank -500. Both entries carry the unsigned
// 500 as their second amount.
void KindPlans::transfer(const Voucher &v, VoucherPlan &plan) {
    for (int i = 0; i < v.lines.size(); ++i) {
        if (!v.isPresent(i))
            continue;
        const VoucherLine &line = v.lines.at(i);
        const MoneyAccount *from = MoneyAccount::bySubjectId(line.subjectId);
        const MoneyAccount *to = MoneyAccount::bySubjectId(line.pairedAccountId);
        // Lines that are not money-to-money, or that name the same account at both ends, write
        // nothing.
        if (!from || !to || from == to)
            continue;
        const Money a = amountOf(line);
        const Money intoCash = from->id == Ledger::Cash ? -a : a;
        plan.money.append({Ledger::Cash, QString(), MoneyAccount::cash().name, intoCash, a,
                           QStringLiteral("yf"), Yes, plan.summary});
        plan.money.append({Ledger::Bank, QString(), MoneyAccount::bank().name, -intoCash, a,
                           QStringLiteral("yf"), Yes, plan.summary});
    }
}

} // namespace ledgora
