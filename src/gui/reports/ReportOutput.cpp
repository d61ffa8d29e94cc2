/*
 * Links the report windows to their output. preview runs the print view modally, and exportRows
 * asks for a file and then shows whatever text the writer returns.
 */
#include "ReportOutput.h"

#include "ExportFileDialog.h"
#include "common/Messenger.h"
#include "printing/Tfmprintview.h"

namespace ledgora::reportoutput {

void preview(const PrintablePages &pages, QWidget *owner) {
    Tfmprintview view(pages, owner);
    view.exec();
}

void exportRows(QWidget *owner, const QString &suggested, const Writer &write) {
    const QString file = ExportFileDialog::ask(owner, suggested);
    // An empty path means the user cancelled, so the writer is not called.
    if (file.isEmpty())
        return;
    Messenger::instance().message(write(file));
}

} // namespace ledgora::reportoutput
