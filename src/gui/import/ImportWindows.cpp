/*
 * Opens the import window on open books only and returns true only when it closes accepted.
 */
#include "ImportWindows.h"

#include "Tfmimport.h"
#include "books/Books.h"

namespace ledgora::importwindows {

bool openImport(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return false;
    Tfmimport window(books, parent);
    return window.exec() == QDialog::Accepted;
}

} // namespace ledgora::importwindows
