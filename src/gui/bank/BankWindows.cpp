/*
 * Opens each bank window modally on the open books. All three return at once when no books are
 * open, and each builds and runs its window inside guarded.
 */
#include "BankWindows.h"

#include "Tfmbankimport.h"
#include "Tfmbankmatch.h"
#include "Tfmbankrec.h"
#include "books/Books.h"
#include "common/Guarded.h"

namespace ledgora::bankwindows {

bool openImport(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return false;
    // Stays false when no books are open, when guarded stops the window, or when the window closes
    // without accepting.
    bool imported = false;
    guarded([&] {
        Tfmbankimport window(books, parent);
        imported = window.exec() == QDialog::Accepted;
    });
    return imported;
}

void openMatch(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return;
    guarded([&] {
        Tfmbankmatch window(books, parent);
        window.exec();
    });
}

void openReconciliation(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return;
    guarded([&] {
        Tfmbankrec window(books, parent);
        window.exec();
    });
}

} // namespace ledgora::bankwindows
