/*
 * Turns a voucher view into a VoucherPage and sends it to the default printer, the print preview
 * or the layout dialog. preparePage builds the page under guarded and reports a build error
 * through the Messenger. printVoucher and previewVoucher both use it and then paint through
 * VoucherPageRenderer.
 */
#include "VoucherPrinting.h"

#include "PrinterAccess.h"
#include "Tfmprintview.h"
#include "Tfmprtsetup.h"
#include "VoucherPageRenderer.h"
#include "common/DialogMessenger.h"
#include "common/Guarded.h"
#include "common/Messenger.h"
#include "printing/VoucherPrintout.h"

#include <QPrinter>

namespace ledgora {

namespace {

const QString NoPrinterText = QStringLiteral("抱歉,您还没有安装打印机.");

std::optional<VoucherPage> preparePage(Database &db, const VoucherPrintView &view) {
    QString error;
    std::optional<VoucherPage> page;
    // The result is empty when preparation throws or when prepare returns no page. Only the second
    // case shows prepare's error text here.
    if (!guarded([&] { page = VoucherPrintout::prepare(db, view, &error); }))
        return std::nullopt;
    if (!page)
        Messenger::instance().message(error);
    return page;
}

} // namespace

bool printVoucher(QWidget *parent, Database &db, const VoucherPrintView &view, bool withoutAsking) {
    if (!withoutAsking) {
        // The layout opener is installed only while the print-choice prompt runs and is cleared
        // right after it. This way it never outlives the captured db reference.
        DialogMessenger::shared().setPrintLayoutOpener([&db](QWidget *owner) { openPrintLayout(owner, db); });
        const int choice = Messenger::instance().printChoice();
        DialogMessenger::shared().setPrintLayoutOpener({});
        if (choice != Messenger::Print)
            return false;
    }

    const std::unique_ptr<QPrinter> printer = PrinterAccess::defaultPrinter();
    if (!printer) {
        Messenger::instance().message(NoPrinterText);
        // With no printer, the preview opens instead, but the result stays false because nothing
        // was printed.
        previewVoucher(parent, db, view);
        return false;
    }
    const std::optional<VoucherPage> page = preparePage(db, view);
    if (!page)
        return false;
    const VoucherPageRenderer renderer(*page);
    // Any one of these counts as failure: an invalid printer, a failed paint, or a printer left in
    // the Error state.
    if (!printer->isValid() || !renderer.print(*printer) || printer->printerState() == QPrinter::Error) {
        Messenger::instance().message(Tfmprintview::PrintFailedText);
        return false;
    }
    return true;
}

void previewVoucher(QWidget *parent, Database &db, const VoucherPrintView &view) {
    const std::optional<VoucherPage> page = preparePage(db, view);
    if (!page)
        return;
    const VoucherPageRenderer renderer(*page);
    Tfmprintview window(renderer, parent);
    window.exec();
}

void openPrintLayout(QWidget *parent, Database &db) {
    Tfmprtsetup window(db, parent);
    window.exec();
}

} // namespace ledgora
