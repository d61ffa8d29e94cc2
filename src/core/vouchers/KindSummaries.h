#pragma once

#include <QString>

namespace ledgora {

struct Voucher;

// The summaries the kinds generate when none was typed; the kinds table points at them.
class KindSummaries {
public:
    static QString receipt(const Voucher &voucher);     // "收到【<partner>】款<first amount>元"
    static QString payment(const Voucher &voucher);     // "付给【<partner>】<first amount>元"
    static QString incomeSlip(const Voucher &voucher);  // "【<first line>】等收入共<total>元"
    static QString cashExpense(const Voucher &voucher); // "现金付【<first line>】等费用共<total>元"
    static QString partnerExpense(const Voucher &voucher); // "往来支出【<first line>】等费用共<total>元"
    // "从【<paying>】转款到【<receiving>】" of the first present line.
    static QString transfer(const Voucher &voucher);
};

} // namespace ledgora
