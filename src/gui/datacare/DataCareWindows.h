#pragma once

class QWidget;

namespace ledgora {

class Books;

// How the main window opens the data-care windows; each is modal.
namespace datacare {

// The backup before closing; true when the program may close.
bool confirmCloseWithBackup(Books &books, QWidget *parent);
// The manual backup (after the main window's question).
void backUp(Books &books, QWidget *parent);
// True when the books were restored: the program closes and starts again.
bool openRestore(Books &books, QWidget *parent);
// True when the books were rebuilt: the program ends.
bool openRebuild(Books &books, QWidget *parent);
void openMaintenance(Books &books, QWidget *parent);
// Who works on the books now.
void openSeats(Books &books, QWidget *parent);

} // namespace datacare

} // namespace ledgora
