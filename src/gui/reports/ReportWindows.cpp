#include "ReportWindows.h"

#include "Tfmstats_xjlsz.h"
#include "Tfmstats_xjrj.h"
#include "books/Books.h"
#include "common/Messenger.h"
#include "vouchers/LedgerBrowser.h"

namespace ledgora {

void openCashLedger(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return;
    try {
        Tfmstats_xjlsz window(books, parent);
        window.exec();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
    }
}

void openCashJournal(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return;
    try {
        Tfmstats_xjrj window(books, parent);
        window.exec();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
    }
}

bool cashLedgerIsOpen() {
    return voucherwindows::ledgerBrowser().isSet();
}

} // namespace ledgora
