#pragma once

#include <QString>

class QWidget;

namespace ledgora {

// Starts the desktop's calculator, or says that none is installed.
void launchCalculator();
// The perpetual calendar: non-modal, stays usable while other windows are modal.
// `archivePassword`: the configured password of the calendar's archive.
void showPerpetualCalendar(const QString &archivePassword, QWidget *parent);
// Opens help/index.html of the program folder in the default browser.
void openHelp();
void showAbout(QWidget *parent);
void openWebAddress(const QString &url);

} // namespace ledgora
