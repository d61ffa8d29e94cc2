/*
 * Opens each data-care window modally on the stack and reports its result. Each call builds the
 * window afresh and destroys it on return, so no state survives between openings.
 */
#include "DataCareWindows.h"

#include "Tfmbackup.h"
#include "Tfmdatabackup.h"
#include "Tfmdataopt.h"
#include "Tfmrecreate.h"
#include "Tfmrecurrency.h"
#include "Tfmseats.h"

namespace ledgora::datacare {

bool confirmCloseWithBackup(Books &books, QWidget *parent) {
    Tfmbackup window(books, parent);
    // Accepted covers both a finished backup and a close without one; rejected means the program
    // stays open.
    return window.exec() == QDialog::Accepted;
}

void backUp(Books &books, QWidget *parent) {
    Tfmdatabackup window(books, parent);
    window.exec();
}

bool openRestore(Books &books, QWidget *parent) {
    Tfmrecurrency window(books, parent);
    return window.exec() == QDialog::Accepted;
}

bool openRebuild(Books &books, QWidget *parent) {
    Tfmrecreate window(books, parent);
    return window.exec() == QDialog::Accepted;
}

void openMaintenance(Books &books, QWidget *parent) {
    Tfmdataopt window(books, parent);
    window.exec();
}

void openSeats(Books &books, QWidget *parent) {
    Tfmseats window(books, parent);
    window.exec();
}

} // namespace ledgora::datacare
