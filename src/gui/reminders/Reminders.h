#pragma once

#include "reminders/ReminderScan.h"

#include <QString>

class QWidget;

namespace ledgora {

class Books;
class Tfmcy;

// The reminder scan as the main window runs it: at most one reminder window at a time.
namespace reminders {

// Lists the partners over the limits in a new reminder window. False, with nothing shown, when a
// reminder window is already open, both limits are 0, or no partner reaches a limit.
bool scan(Books &books, const ReminderScan::Limits &limits, const QString &selector, QWidget *owner);
// The open reminder window, if any.
Tfmcy *openWindow();

} // namespace reminders

} // namespace ledgora
