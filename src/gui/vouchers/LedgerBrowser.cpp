#include "LedgerBrowser.h"

#include <utility>

namespace ledgora::voucherwindows {

namespace {

// A function-local static: a single browser for the whole program, built empty on first use.
LedgerBrowser &shared() {
    static LedgerBrowser browser;
    return browser;
}

} // namespace

void setLedgerBrowser(LedgerBrowser browser) {
    shared() = std::move(browser);
}

const LedgerBrowser &ledgerBrowser() {
    return shared();
}

} // namespace ledgora::voucherwindows
