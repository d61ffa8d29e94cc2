#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ledgora {

class PrintablePages;

// Saves printable pages as a PDF file, for desks without a printer.
class PdfExport {
public:
    using FileNameAsker = std::function<QString(QWidget *parent, const QString &suggested)>;

    // Written to a temporary name and renamed into place; false when the file could not be written.
    static bool save(const PrintablePages &pages, const QString &path);
    // Asks for the file in the save dialog (or the installed asker); empty when the user cancelled.
    static QString askFileName(QWidget *parent, const QString &suggested);
    // Tests answer the save dialog in code; an empty asker goes back to the dialog.
    static void setFileNameAsker(FileNameAsker asker);
    // Asks for a file and saves; a failed save is told in the program's message window.
    static void saveWithDialog(QWidget *parent, const PrintablePages &pages);

    static const QString SaveFailedText;
};

} // namespace ledgora
