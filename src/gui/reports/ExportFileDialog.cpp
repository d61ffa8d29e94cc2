/*
 * Asks for an export file name, either through the standard save dialog starting in the home
 * directory or through an asker function kept in a function-local static.
 */
#include "ExportFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace ledgora {

namespace {

ExportFileDialog::Asker &installed() {
    static ExportFileDialog::Asker asker;
    return asker;
}

} // namespace

const QString ExportFileDialog::Filter = QStringLiteral("Microsoft Excel文件(*.xlsx)");

QString ExportFileDialog::ask(QWidget *parent, const QString &suggested) {
    // A non-empty asker replaces the dialog entirely. Its answer still goes through the extension
    // rule below.
    QString name = installed() ? installed()(parent, suggested)
                               : QFileDialog::getSaveFileName(parent, QStringLiteral("导出"),
                                                              QDir::home().filePath(suggested), Filter);
    // Only a name with no suffix gets .xlsx. For example, "report" becomes "report.xlsx",
    // "report.csv" is kept as it is, and an empty name from a cancel stays empty.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".xlsx");
    return name;
}

void ExportFileDialog::setAsker(Asker asker) {
    installed() = std::move(asker);
}

} // namespace ledgora
