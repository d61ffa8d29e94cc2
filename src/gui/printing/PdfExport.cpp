/*
 * Saves printable pages as a PDF through QSaveFile, so a failed print cancels the write instead of
 * committing it. The file name comes from a save dialog, or from an asker function once one is
 * installed.
 */
#include "PdfExport.h"

#include "PrintablePages.h"
#include "common/Messenger.h"

#include <QDir>
#include <QFileDialog>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

namespace ledgora {

const QString PdfExport::SaveFailedText = QStringLiteral("无法保存PDF文件,请确认文件夹可以写入");

namespace {

// A function-local static that stays empty until setFileNameAsker installs one.
PdfExport::FileNameAsker &asker() {
    static PdfExport::FileNameAsker installed;
    return installed;
}

} // namespace

bool PdfExport::save(const PrintablePages &pages, const QString &path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer lives in its own block, so it is destroyed before commit renames the file
        // into place.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Ledgora"));
        writer.setTitle(pages.documentName());
        if (!pages.print(writer)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

QString PdfExport::askFileName(QWidget *parent, const QString &suggested) {
    if (asker())
        return asker()(parent, suggested);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("导出PDF"), QDir(folder).filePath(suggested),
                                     QStringLiteral("PDF 文件 (*.pdf)"));
    // .pdf is added only when absent, case-insensitively, so "Report.PDF" keeps its name.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

void PdfExport::setFileNameAsker(FileNameAsker asker_) {
    asker() = std::move(asker_);
}

void PdfExport::saveWithDialog(QWidget *parent, const PrintablePages &pages) {
    // Characters that no file system takes are left out of the suggested name.
    QString name = pages.documentName();
    name.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
    if (name.trimmed().isEmpty())
        name = QStringLiteral("打印");
    const QString path = askFileName(parent, name + QStringLiteral(".pdf"));
    // An empty path means the user cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    if (!save(pages, path))
        Messenger::instance().message(SaveFailedText);
}

} // namespace ledgora
