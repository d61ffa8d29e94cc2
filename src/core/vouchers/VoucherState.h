#pragma once

#include "VoucherKind.h"

#include <array>

namespace ledgora {

// What the voucher windows share with the draft list and the ledgers; one for the whole program.
struct VoucherState {
    bool voucherChanged = false; // a red reversal was made; the cash-flow ledger refreshes
    bool voucherPosted = false;  // a voucher was posted or reversed; the draft list offers to delete
    bool ledgerView = false;     // the cash-flow ledger opens a posted voucher: view mode
    int openVoucherWindows = 0;  // voucher windows open right now
    std::array<bool, 6> printWithoutAsking{}; // per kind (index by the Id): posted with "确定时并且打印单据"

    static VoucherState &instance();
};

} // namespace ledgora
