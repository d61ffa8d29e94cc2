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
    BackupService service(books, Config(books.home()));
    QString folder;
    if (!guarded([&] { folder = service.storedFolder(); }))
        return Result::Failed;
    if (!BackupService::folderUsable(folder)) {
        Messenger::instance().message(BackupService::InvalidFolderMessage);
        Tfmseldir picker(window);
        if (picker.exec() != QDialog::Accepted || picker.folder().isEmpty())
            return Result::NoFolder;
        folder = picker.folder();
    }
    gauge->setValue(0);
    gauge->show();
    const Outcome outcome = service.backup(folder, [gauge](int percent) {
        gauge->setValue(percent);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!outcome.ok()) {
        gauge->hide();
        Messenger::instance().message(outcome.message);
        return Result::Failed;
    }
    gauge->setValue(100);
    return Result::Done;
}

} // namespace ledgora::backuprun
