#include "PartnerHooks.h"

#include "common/Messenger.h"

namespace ledgora {

namespace {

PartnerHooks::LedgerOpener &ledgerOpener() {
    static PartnerHooks::LedgerOpener opener;
    return opener;
}

PartnerHooks::ImportOpener &importOpener() {
    static PartnerHooks::ImportOpener opener;
    return opener;
}

void notOpenYet() {
    Messenger::instance().message(QStringLiteral("该功能尚未开放"));
}

} // namespace

void PartnerHooks::setLedgerOpener(LedgerOpener opener) {
    ledgerOpener() = std::move(opener);
}

void PartnerHooks::setImportOpener(ImportOpener opener) {
    importOpener() = std::move(opener);
}

void PartnerHooks::openLedger(QWidget *parent, qint64 partnerId, const QString &partnerName) {
    if (ledgerOpener())
        ledgerOpener()(parent, partnerId, partnerName);
    else
        notOpenYet();
}

bool PartnerHooks::openImport(QWidget *parent) {
    if (importOpener())
        return importOpener()(parent);
    notOpenYet();
    return false;
}

} // namespace ledgora
