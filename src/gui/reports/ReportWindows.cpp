/*
 * Entry points that open each report window modally over the open books. Both building the window
 * and running its modal loop happen inside guarded.
 */
#include "ReportWindows.h"

#include "Tfmstats_xjlsz.h"
#include "Tfmstats_xjrj.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "vouchers/LedgerBrowser.h"

namespace ledgora {

void openCashLedger(Books &books, QWidget *parent) {
    // With no open books, nothing is shown.
    if (!books.isOpen())
        return;
    guarded([&] {
        Tfmstats_xjlsz window(books, parent);
        window.exec();
    });
}

void openCashJournal(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return;
    guarded([&] {
        Tfmstats_xjrj window(books, parent);
        window.exec();
    });
}

// Tfmstats_xjlsz sets the ledger browser in its constructor and clears it in its destructor, so
// this follows that window's lifetime.
bool cashLedgerIsOpen() {
    return voucherwindows::ledgerBrowser().isSet();
}

} // namespace ledgora
