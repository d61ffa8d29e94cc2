/*
 * Asks for the file to import: an asker installed with setAsker replaces the system file dialog,
 * which otherwise opens in the current path's folder, or the home folder when there is no path.
 */
#include "ImportFileDialog.h"

#include "import/SheetReader.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace ledgora {

namespace {

// One function-local static holds the installed asker; while it is empty the file dialog is used.
ImportFileDialog::Asker &installed() {
    static ImportFileDialog::Asker asker;
    return asker;
}

} // namespace

QString ImportFileDialog::ask(QWidget *parent, const QString &current) {
    if (installed())
        return installed()(parent, current);
    const QString folder = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    return QFileDialog::getOpenFileName(parent, QStringLiteral("打开"), folder, SheetReader::FileFilter);
}

void ImportFileDialog::setAsker(Asker asker) {
    installed() = std::move(asker);
}

} // namespace ledgora
