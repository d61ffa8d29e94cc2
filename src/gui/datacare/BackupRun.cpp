/*
 * Runs the backup service for a window. The service's folder fallback goes to a message and the
 * folder picker, and its progress drives the window's gauge.
 */
#include "BackupRun.h"

#include "Tfmseldir.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Messenger.h"
#include "datacare/BackupService.h"
#include "platform/Config.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace ledgora::backuprun {

Result run(Books &books, QWidget *window, QProgressBar *gauge) {
    // The service calls this when the stored folder is unusable; a cancelled picker returns an
    // empty string.
    const auto chooseFolder = [window] {
        Messenger::instance().message(BackupService::InvalidFolderMessage);
        Tfmseldir picker(window);
        return picker.exec() == QDialog::Accepted ? picker.folder() : QString();
    };
    gauge->setValue(0);
    const Outcome outcome = BackupService(books).run(QString(), chooseFolder, [gauge](int percent) {
        gauge->show();
        gauge->setValue(percent);
        // Lets the gauge repaint during the backup while keyboard and mouse input stay queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!outcome.ok()) {
        gauge->hide();
        shown(outcome);
        return outcome.declined ? Result::NoFolder : Result::Failed;
    }
    gauge->setValue(100);
    return Result::Done;
}

} // namespace ledgora::backuprun
