#include "ReportWindows.h"

#include "Tfmstats_xjlsz.h"
#include "Tfmstats_xjrj.h"
#include "db/DataModule.h"
#include "vouchers/LedgerBrowser.h"

namespace ledgora {

void openCashLedger(QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return;
    Tfmstats_xjlsz window(DataModule::instance().main(), parent);
    window.exec();
}

void openCashJournal(QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return;
    Tfmstats_xjrj window(DataModule::instance().main(), parent);
    window.exec();
}

bool cashLedgerIsOpen() {
    return voucherwindows::ledgerBrowser().isSet();
}

} // namespace ledgora
