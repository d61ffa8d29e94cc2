#include "VoucherPlan.h"

namespace ledgora {

namespace {

using Kind = VoucherKind::Id;

const QString CashId = QStringLiteral("24");
const QString BankId = QStringLiteral("25");
const QString CashName = QStringLiteral("现金");
const QString BankName = QStringLiteral("银行存款");
const QString No = QStringLiteral("no");
const QString Yes = QStringLiteral("yes");

Money amountOf(const VoucherLine &line) {
    return line.amount().value_or(Money());
}

// Receipt and payment: a partner row and a total row per line, one cash and one bank row at most.
void partnerMoney(const Voucher &v, VoucherPlan &plan) {
    const bool paying = v.kind == Kind::Payment;
    const Money total = v.total();
    Money cash;
    Money bank;
    for (const VoucherLine &line : v.lines) {
        const Money a = amountOf(line);
        if (line.subjectId == CashId)
            cash += a;
        else if (line.subjectId == BankId)
            bank += a;
        const QString text = QStringLiteral("【") + line.subjectName +
                             (paying ? QStringLiteral("】付给【") : QStringLiteral("】收到【")) +
                             v.partnerName + QStringLiteral("】款") + line.amountText.trimmed() +
                             QStringLiteral("元:") + v.handler;
        plan.partner.append({paying ? a : Money(), paying ? Money() : a, text});
        plan.totals.append(
            {v.partnerName, line.subjectName, line.subjectName, QStringLiteral("-"), a, a, total, No});
    }
    const Money sign = paying ? Money::fromFen(-1) : Money::fromFen(1);
    auto signedAmount = [&sign](Money m) { return Money::fromFen(m.fen() * sign.fen()); };
    if (!cash.isZero())
        plan.money.append({false, v.partnerName, CashName, signedAmount(cash), signedAmount(cash),
                           QStringLiteral("ys"), No, plan.summary});
    if (!bank.isZero())
        plan.money.append({true, v.partnerName, BankName, signedAmount(bank), signedAmount(bank),
                           QStringLiteral("ys"), No, plan.summary});
}

// Income and partner expense slips: category lines, a settlement row, one money row for the account.
void settledSlip(const Voucher &v, VoucherPlan &plan) {
    const bool income = v.kind == Kind::IncomeSlip;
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
    if (income)
        plan.partner.append({Money(), settled, QStringLiteral("收款：") + v.settlementAccount});
    else
        plan.partner.append({settled, Money(), QStringLiteral("付款：") + v.settlementAccount});
    const bool cash = VoucherPlan::isCash(v.settlementAccount);
    if (cash || VoucherPlan::isBank(v.settlementAccount))
        plan.money.append({!cash, v.partnerName, v.settlementAccount, income ? settled : -settled,
                           income ? total : -total, income ? QStringLiteral("yf") : QStringLiteral("ys"), No,
                           plan.summary});
}

void cashExpense(const Voucher &v, VoucherPlan &plan) {
    const Money total = v.total();
    for (const VoucherLine &line : v.lines) {
        const Money a = amountOf(line);
        plan.totals.append(
            {QStringLiteral("---"), line.subjectName, CashName, line.subjectId, a, -a, -total, Yes});
    }
    plan.money.append({false, QStringLiteral("-"), CashName, -total, -total, QVariant(), Yes, plan.summary});
}

void transfer(const Voucher &v, VoucherPlan &plan) {
    for (int i = 0; i < v.lines.size(); ++i) {
        if (!v.isPresent(i))
            continue;
        const VoucherLine &line = v.lines.at(i);
        const Money a = amountOf(line);
        Money intoCash;
        if (VoucherPlan::isCash(line.subjectName) && VoucherPlan::isBank(line.pairedAccount))
            intoCash = -a;
        else if (VoucherPlan::isBank(line.subjectName) && VoucherPlan::isCash(line.pairedAccount))
            intoCash = a;
        else
            continue;
        plan.money.append({false, QString(), CashName, intoCash, a, QStringLiteral("yf"), Yes, plan.summary});
        plan.money.append({true, QString(), BankName, -intoCash, a, QStringLiteral("yf"), Yes, plan.summary});
    }
}

} // namespace

bool VoucherPlan::isCash(const QString &account) {
    return account.trimmed() == CashName;
}

bool VoucherPlan::isBank(const QString &account) {
    return account.trimmed() == BankName;
}

QString VoucherPlan::postingSummary(const Voucher &voucher) {
    if (voucher.kind == Kind::Transfer) {
        Voucher generated = voucher;
        generated.summaryText.clear();
        return generated.summary();
    }
    return voucher.summary();
}

VoucherPlan VoucherPlan::posting(const Voucher &voucher) {
    VoucherPlan plan;
    plan.summary = postingSummary(voucher);
    switch (voucher.kind) {
    case Kind::Receipt:
    case Kind::Payment:
        partnerMoney(voucher, plan);
        break;
    case Kind::IncomeSlip:
    case Kind::PartnerExpense:
        settledSlip(voucher, plan);
        break;
    case Kind::CashExpense:
        cashExpense(voucher, plan);
        break;
    case Kind::Transfer:
        transfer(voucher, plan);
        break;
    }
    return plan;
}

VoucherPlan VoucherPlan::reversal(const Voucher &voucher, const QString &reversalText) {
    const VoucherPlan posted = posting(voucher);
    const bool partnerKind = voucher.kind == Kind::Receipt || voucher.kind == Kind::Payment;
    // The expense slips' total rows carry the opposite `realje`, and the cash expense slip's money row too.
    const bool expense = voucher.kind == Kind::CashExpense || voucher.kind == Kind::PartnerExpense;
    VoucherPlan plan;
    plan.summary = reversalText;
    plan.compensating = true;
    for (const PartnerRow &row : posted.partner)
        plan.partner.append({row.d, row.j, reversalText});
    for (TotalRow row : posted.totals) {
        row.amount = partnerKind ? row.amount : -row.amount;
        row.step = -row.step;
        row.realje = expense ? -row.realje : row.realje;
        plan.totals.append(row);
    }
    for (MoneyRow row : posted.money) {
        // A slip settled with 0 wrote a money row of 0; there is nothing to compensate.
        if (row.amount.isZero())
            continue;
        row.amount = -row.amount;
        if (voucher.kind == Kind::CashExpense)
            row.realje = -row.realje;
        row.summary = reversalText;
        if (partnerKind)
            row.summary += row.bank ? QStringLiteral(" 金额补充") : QStringLiteral(" 现金补充");
        plan.money.append(row);
    }
    return plan;
}

} // namespace ledgora
