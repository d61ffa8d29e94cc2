#pragma once

class QWidget;

namespace ledgora {

// The system settings window, modal; everything is written back when it closes.
void showSystemSettings(QWidget *parent);
// The working-date dialog, modal; sets the program's clock. `internetTried` shows the three
// lines about the failed internet time.
void askWorkingDate(QWidget *parent, bool internetTried);

} // namespace ledgora
