/*
 * Opens each closing window with exec, so the caller waits until it closes; each of these windows
 * sets delete-on-close, so nothing is kept afterwards.
 */
#include "ClosingWindows.h"

#include "Tfmfanjs.h"
#include "Tfmnj.h"
#include "Tfmyjbb.h"
#include "Tfmyuejie.h"

namespace ledgora {

void openMonthEnd(Books &books, QWidget *parent) {
    (new Tfmyuejie(books, parent))->exec();
}

void openYearEnd(Books &books, QWidget *parent) {
    (new Tfmnj(books, parent))->exec();
}

void openUndoMonthEnd(Books &books, QWidget *parent) {
    (new Tfmfanjs(books, parent))->exec();
}

void openSettledStatements(Books &books, QWidget *parent) {
    (new Tfmyjbb(books, parent))->exec();
}

} // namespace ledgora
