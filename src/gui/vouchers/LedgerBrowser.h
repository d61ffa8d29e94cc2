#pragma once

#include <functional>

namespace ledgora::voucherwindows {

// What a voucher window in view mode needs from the cash-flow ledger for PageUp/PageDown browsing. The
// ledger sets it when its window is made and clears it (an empty LedgerBrowser) when the window goes.
struct LedgerBrowser {
    std::function<bool()> exists;  // the ledger window exists
    std::function<bool()> showing; // it is on screen
    std::function<void()> previous;
    std::function<void()> next;

    bool isSet() const { return exists && exists(); }
    bool isShowing() const { return isSet() && showing && showing(); }
};

void setLedgerBrowser(LedgerBrowser browser);
const LedgerBrowser &ledgerBrowser();

} // namespace ledgora::voucherwindows
