/*
 * Asks for a backup archive through the installed asker when one is set, otherwise through the
 * platform open dialog, which starts at the current name and is filtered to .bak files.
 */
#include "BackupFileDialog.h"

#include <QFileDialog>

namespace ledgora {

namespace {

BackupFileDialog::Asker &installed() {
    static BackupFileDialog::Asker asker;
    return asker;
}

} // namespace

QString BackupFileDialog::ask(QWidget *parent, const QString &current) {
    if (installed())
        return installed()(parent, current);
    return QFileDialog::getOpenFileName(parent, QString(), current, QStringLiteral("数据备份文件(*.bak)"));
}

void BackupFileDialog::setAsker(Asker asker) {
    installed() = std::move(asker);
}

} // namespace ledgora
