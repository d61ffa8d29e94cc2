#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ledgora {

// Windows of other parts of the program that the partner windows open: the partner detail ledger
// and the spreadsheet import. Whoever opens a partner window hands them in (the main window); one
// left empty says that the function is not open yet.
struct PartnerHooks {
    using LedgerOpener = std::function<void(QWidget *parent, qint64 partnerId, const QString &partnerName)>;
    // Runs the import with its partner option chosen; true when it ran (the window then relists).
    using ImportOpener = std::function<bool(QWidget *parent)>;

    LedgerOpener ledger;
    ImportOpener import;

    void openLedger(QWidget *parent, qint64 partnerId, const QString &partnerName) const;
    bool openImport(QWidget *parent) const;
};

} // namespace ledgora
