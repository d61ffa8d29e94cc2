#pragma once

class QWidget;

namespace ledgora {

class Books;

// The system settings window, modal; everything is written back when it closes.
void showSystemSettings(Books &books, QWidget *parent);
// The working-date dialog, modal; sets the program's clock. `internetTried` shows the three
// lines about the failed internet time.
void askWorkingDate(QWidget *parent, bool internetTried);

} // namespace ledgora
