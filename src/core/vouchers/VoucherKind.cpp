/*
 * Builds the table of the six voucher kinds, one builder function per kind filling a VoucherKind
 * row, and looks rows up by id, prefix or stored type value. The table is a function-local static
 * built on first use, and each lookup walks it in Id order. A field that a builder leaves unset
 * keeps the struct's default. An empty counterparty or settlement caption is what makes
 * hasPartner() or hasSettlement() false for a kind.
 */
#include "VoucherKind.h"

#include "KindPlans.h"
#include "KindSummaries.h"
#include "auth/Rights.h"

namespace ledgora {

namespace {

using Id = VoucherKind::Id;
using Lines = VoucherKind::Lines;

// Functions, not constants: the table may be built while other files' constants are initialised.
QString notANumber() {
    // A fresh string on each call; %1 is later filled with the line number.
    return QStringLiteral("第%1行的金额不合法。");
}

QString badCell() {
    return QStringLiteral("单价或金额格式不正确");
}

// Receipt and payment keep the total rows' sign and note which account a money row restores.
void reversedAsPartnerMoney(VoucherKind &k) {
    // With this, a reversal keeps the total rows' amount sign, flips only their step, and appends
    // a bank or cash supplement note to each money row's summary.
    k.reversal.negatesTotalAmount = false;
    k.reversal.notesMoneySupplement = true;
}

VoucherKind receipt() {
    VoucherKind k;
    k.id = Id::Receipt;
    k.right = QString::fromUtf8(Rights::Receipt);
    k.windowClass = QStringLiteral("Tfmskd");
    k.gridName = QStringLiteral("sg_skd");
    k.caption = QStringLiteral("收款单");
    k.prefix = QStringLiteral("SK");
    k.typeValue = QStringLiteral("收款单");
    k.lines = Lines::Accounts;
    k.counterpartyCaption = QStringLiteral("付款单位：");
    k.linesCaption = QStringLiteral("收款帐户名称");
    k.printLinesCaption = QStringLiteral("收款帐户名称");
    k.printsOwnTitleFont = true;
    k.pickText = QStringLiteral("选择帐户");
    k.pickMenuText = QStringLiteral("选择帐户<&S>");
    k.partnerMissingText = QStringLiteral("付款单位不能为空");
    k.badAmountFormat = notANumber();
    k.amountCellText = badCell();
    reversedAsPartnerMoney(k);
    k.summary = &KindSummaries::receipt;
    k.buildPlan = &KindPlans::receipt;
    return k;
}

VoucherKind payment() {
    VoucherKind k;
    k.id = Id::Payment;
    k.right = QString::fromUtf8(Rights::Payment);
    k.windowClass = QStringLiteral("Tfmfkd");
    k.gridName = QStringLiteral("sg_fkd");
    k.caption = QStringLiteral("付款单");
    k.prefix = QStringLiteral("FK");
    k.typeValue = QStringLiteral("付款单");
    k.lines = Lines::Accounts;
    k.counterpartyCaption = QStringLiteral("收款单位：");
    k.linesCaption = QStringLiteral("付款帐户名称");
    k.printLinesCaption = QStringLiteral("付款帐户名称");
    k.pickText = QStringLiteral("选择帐户");
    k.pickMenuText = QStringLiteral("选择帐户<&N>");
    k.partnerMissingText = QStringLiteral("收款单位不能为空");
    k.badAmountFormat = notANumber();
    // The payment keeps its own amount-cell message instead of badCell().
    k.amountCellText = QStringLiteral("金额格式不正确");
    reversedAsPartnerMoney(k);
    k.summary = &KindSummaries::payment;
    k.buildPlan = &KindPlans::payment;
    return k;
}

VoucherKind incomeSlip() {
    VoucherKind k;
    k.id = Id::IncomeSlip;
    k.right = QString::fromUtf8(Rights::Income);
    k.windowClass = QStringLiteral("Tfmqtsr");
    k.gridName = QStringLiteral("sg_qtsr");
    k.caption = QStringLiteral("收入单");
    k.prefix = QStringLiteral("QT");
    k.typeValue = QStringLiteral("收入单");
    k.lines = Lines::IncomeCategories;
    // A counterparty caption makes hasPartner() true, so checkEntries then requires a partner id
    // and name.
    k.counterpartyCaption = QStringLiteral("付款单位：");
    k.linesCaption = QStringLiteral("收入科目名称");
    // A settlement account caption makes hasSettlement() true; the store then loads `d_zh` and
    // `d_je` and looks up the account's id.
    k.settlementAccountCaption = QStringLiteral("收款帐户：");
    k.settlementAmountCaption = QStringLiteral("收款金额：");
    k.printLinesCaption = QStringLiteral("收入项目名称");
    k.printSettledCaption = QStringLiteral("实收金额：");
    k.pickText = QStringLiteral("选择科目");
    k.pickMenuText = QStringLiteral("选择科目<&S>");
    k.partnerMissingText = QStringLiteral("付款单位不能为空");
    k.badAmountFormat = notANumber();
    k.amountCellText = badCell();
    // A single line of question text for when the received amount differs from the total.
    k.mismatchQuestion = {QStringLiteral("收款金额与合计金额不相符，是否继续过帐？")};
    k.summary = &KindSummaries::incomeSlip;
    k.buildPlan = &KindPlans::incomeSlip;
    return k;
}

VoucherKind cashExpense() {
    VoucherKind k;
    k.id = Id::CashExpense;
    k.right = QString::fromUtf8(Rights::CashExpense);
    k.windowClass = QStringLiteral("Tfmxjfyd");
    k.gridName = QStringLiteral("sg_xjfyd");
    k.caption = QStringLiteral("现金支出单");
    k.prefix = QStringLiteral("XF");
    k.typeValue = QStringLiteral("现金支出");
    k.lines = Lines::ExpenseCategories;
    // No counterparty or settlement captions are set, so the partner check is skipped and the
    // store loads no settlement fields.
    k.linesCaption = QStringLiteral("费用科目名称");
    k.printLinesCaption = QStringLiteral("费用项目名称");
    k.pickText = QStringLiteral("选择科目");
    k.pickMenuText = QStringLiteral("选择科目<&N>");
    k.badAmountFormat = notANumber();
    k.amountCellText = badCell();
    // A reversal negates `realje` on both the total rows and the money row, and the total amount
    // keeps the default negation.
    k.reversal.negatesTotalRealje = true;
    k.reversal.negatesMoneyRealje = true;
    k.summary = &KindSummaries::cashExpense;
    k.buildPlan = &KindPlans::cashExpense;
    return k;
}

VoucherKind partnerExpense() {
    VoucherKind k;
    k.id = Id::PartnerExpense;
    k.right = QString::fromUtf8(Rights::PartnerExpense);
    k.windowClass = QStringLiteral("Tfmybfy");
    k.gridName = QStringLiteral("sg_ybfyd");
    k.caption = QStringLiteral("往来支出单");
    k.prefix = QStringLiteral("YF");
    k.typeValue = QStringLiteral("往来支出");
    k.lines = Lines::ExpenseCategories;
    k.counterpartyCaption = QStringLiteral("收费单位：");
    k.linesCaption = QStringLiteral("费用科目名称");
    k.settlementAccountCaption = QStringLiteral("付款帐户：");
    k.settlementAmountCaption = QStringLiteral("实付金额：");
    k.printLinesCaption = QStringLiteral("费用项目名称");
    k.printSettledCaption = QStringLiteral("实付金额：");
    k.pickText = QStringLiteral("选择科目");
    k.pickMenuText = QStringLiteral("选择科目<&S>");
    k.partnerMissingText = QStringLiteral("收费单位不能为空");
    // Only the partner expense slip words a bad amount this way; %1 still takes the line number.
    k.badAmountFormat = QStringLiteral("第%1行的金额输入错误。");
    k.amountCellText = badCell();
    k.mismatchQuestion = {QStringLiteral("实付金额与合计金额不相符，是否继续过帐？")};
    // Only the total rows' `realje` flips; unlike the cash expense slip, the money row keeps its
    // own.
    k.reversal.negatesTotalRealje = true;
    k.summary = &KindSummaries::partnerExpense;
    k.buildPlan = &KindPlans::partnerExpense;
    return k;
}

VoucherKind transfer() {
    VoucherKind k;
    k.id = Id::Transfer;
    k.right = QString::fromUtf8(Rights::Transfer);
    k.windowClass = QStringLiteral("Tfmtxzz");
    k.gridName = QStringLiteral("sg_txzz");
    k.caption = QStringLiteral("提现转帐");
    k.prefix = QStringLiteral("TX");
    k.typeValue = QStringLiteral("提现转帐");
    // AccountPairs makes hasPairedLines() true, so checks, totals and loading treat each line as a
    // paying and a receiving account.
    k.lines = Lines::AccountPairs;
    k.linesCaption = QStringLiteral("付款帐户");
    k.pairedLinesCaption = QStringLiteral("收款帐户");
    k.printLinesCaption = QStringLiteral("付款帐户名称");
    k.printPairedLinesCaption = QStringLiteral("收款帐户名称");
    k.badAmountFormat = notANumber();
    k.amountCellText = badCell();
    // VoucherStore::mayReverse therefore refuses every transfer.
    k.hasRedReversal = false;
    k.checksFunds = true;
    // VoucherPlan::postingSummary clears the typed summary for this kind, so the generated one is
    // stored.
    k.postsGeneratedSummary = true;
    k.storesOkAndPrint = false;
    k.summary = &KindSummaries::transfer;
    k.buildPlan = &KindPlans::transfer;
    return k;
}

} // namespace

const std::array<VoucherKind, 6> &VoucherKind::all() {
    // Built once, on the first call, in Id order; of() depends on every Id having a row here.
    static const std::array<VoucherKind, 6> kinds = {receipt(),     payment(),        incomeSlip(),
                                                     cashExpense(), partnerExpense(), transfer()};
    return kinds;
}

const VoucherKind &VoucherKind::of(Id id) {
    for (const VoucherKind &kind : all()) {
        if (kind.id == id)
            return kind;
    }
    return all().front(); // unreachable: every Id has a row
}

// Exact, case-sensitive comparison, so "sk" finds no kind; the six prefixes differ, so at most one
// row matches.
const VoucherKind *VoucherKind::byPrefix(const QString &prefix) {
    for (const VoucherKind &kind : all()) {
        if (kind.prefix == prefix)
            return &kind;
    }
    return nullptr;
}

// The six type values differ, so at most one row matches; a value stored by no kind gives nullptr.
const VoucherKind *VoucherKind::byTypeValue(const QString &typeValue) {
    for (const VoucherKind &kind : all()) {
        if (kind.typeValue == typeValue)
            return &kind;
    }
    return nullptr;
}

} // namespace ledgora
