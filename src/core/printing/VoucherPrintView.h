#pragma once

#include "money/Money.h"
#include "vouchers/VoucherKind.h"
#include "vouchers/VoucherLine.h"

#include <QString>
#include <vector>

namespace ledgora {

// What a voucher window hands over to be printed: its fields as the window shows them.
struct VoucherPrintView {
    VoucherKind::Id kind = VoucherKind::Id::Receipt;
    QString dateText;
    QString number;
    QString partner;
    QString handler;
    QString clerk; // the entry clerk's label
    std::vector<VoucherLine> lines;
    Money total;
    QString settledAmountText; // income and partner expense slips: the received or paid amount as typed
};

} // namespace ledgora
