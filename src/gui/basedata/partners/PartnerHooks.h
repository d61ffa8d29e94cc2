#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ledgora {

// Windows of other parts of the program that the partner windows open: the partner detail ledger
// and the spreadsheet import. Until they are set, both say that the function is not open yet.
class PartnerHooks {
public:
    using LedgerOpener = std::function<void(QWidget *parent, qint64 partnerId, const QString &partnerName)>;
    // Runs the import with its partner option chosen; true when it ran (the window then relists).
    using ImportOpener = std::function<bool(QWidget *parent)>;

    static void setLedgerOpener(LedgerOpener opener);
    static void setImportOpener(ImportOpener opener);

    static void openLedger(QWidget *parent, qint64 partnerId, const QString &partnerName);
    static bool openImport(QWidget *parent);
};

} // namespace ledgora
