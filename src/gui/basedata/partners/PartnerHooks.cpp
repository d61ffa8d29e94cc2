/*
 * Forwards each partner-window hook to its opener, and shows the not-open-yet message for a hook
 * left empty.
 */
#include "PartnerHooks.h"

#include "common/Messenger.h"

namespace ledgora {

namespace {

void notOpenYet() {
    Messenger::instance().message(QStringLiteral("该功能尚未开放"));
}

} // namespace

void PartnerHooks::openLedger(QWidget *parent, qint64 partnerId, const QString &partnerName) const {
    if (ledger)
        ledger(parent, partnerId, partnerName);
    else
        notOpenYet();
}

bool PartnerHooks::openImport(QWidget *parent) const {
    if (import)
        return import(parent);
    notOpenYet();
    // False tells the caller nothing ran, so the window does not relist.
    return false;
}

} // namespace ledgora
