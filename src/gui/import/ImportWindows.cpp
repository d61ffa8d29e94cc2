#include "ImportWindows.h"

#include "Tfmimport.h"
#include "basedata/partners/PartnerHooks.h"
#include "books/Books.h"

namespace ledgora::importwindows {

void registerImportOpener(Books &books) {
    PartnerHooks::setImportOpener([&books](QWidget *parent) {
        if (!books.isOpen())
            return false;
        Tfmimport window(books, parent);
        return window.exec() == QDialog::Accepted;
    });
}

} // namespace ledgora::importwindows
