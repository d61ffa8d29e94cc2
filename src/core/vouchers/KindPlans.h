#pragma once

namespace ledgora {

struct Voucher;
struct VoucherPlan;

// The ledger rows each kind's posting writes, appended to a plan whose summary is set; the kinds table
// points at them. Cash and bank are known by their subject ids (MoneyAccount).
class KindPlans {
public:
    // A partner row and a total row per line, then one cash and one bank row at most.
    static void receipt(const Voucher &voucher, VoucherPlan &plan);
    static void payment(const Voucher &voucher, VoucherPlan &plan);
    // Category lines, the settlement row, and one money row when the settlement account holds money.
    static void incomeSlip(const Voucher &voucher, VoucherPlan &plan);
    static void partnerExpense(const Voucher &voucher, VoucherPlan &plan);
    // A total row per line and one cash row for the whole.
    static void cashExpense(const Voucher &voucher, VoucherPlan &plan);
    // A cash and a bank row per line that moves money between the two; other lines write nothing.
    static void transfer(const Voucher &voucher, VoucherPlan &plan);
};

} // namespace ledgora
