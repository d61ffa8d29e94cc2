/*
 * The main window's data-care commands: backup, restore, rebuild, maintenance and seats, plus the
 * reaction when another program replaces the books. Most need open books and hand the work to the
 * datacare windows. A successful restore closes the window for a restart, while a successful
 * rebuild or replaced books end the program at once.
 */
#include "Tmainform.h"

#include "books/Books.h"
#include "common/Messenger.h"
#include "datacare/BackupService.h"
#include "datacare/DataCareWindows.h"

namespace ledgora {

void Tmainform::askBackup() {
    if (!m_databaseReady || !m_books.isOpen())
        return;
    // The backup runs only after the confirmation question is answered yes.
    if (Messenger::instance().ask({BackupService::ConfirmQuestion}))
        datacare::backUp(m_books, this);
}

void Tmainform::openRestore() {
    if (!datacare::openRestore(m_books, this))
        return;
    // Unlike a rebuild, a restore sets the restart flag and closes shortly, rather than ending the
    // program at once.
    setRestartOnExit(true);
    closeShortly();
}

void Tmainform::openRebuild() {
    if (!m_databaseReady || !m_books.isOpen())
        return;
    if (datacare::openRebuild(m_books, this))
        endProgram();
}

void Tmainform::openMaintenance() {
    if (!m_databaseReady || !m_books.isOpen())
        return;
    datacare::openMaintenance(m_books, this);
}

void Tmainform::openSeats() {
    if (!m_databaseReady || !m_books.isOpen())
        return;
    datacare::openSeats(m_books, this);
}

void Tmainform::booksReplaced() {
    // The flag makes repeated replacement notices show the message and end the program only once.
    if (m_replacedHeard)
        return;
    m_replacedHeard = true;
    // Never a write into the books another program put in place: the program starts again at the login.
    Messenger::instance().message(Books::ReplacedText);
    m_restartOnExit = true;
    endProgram();
}

} // namespace ledgora
