#pragma once

#include <QString>

namespace ledgora {

class Database;

// The checks the main window's commands make before they open their windows. Each answers with
// the program's message when the command must stop, or an empty text when it may go on.
class CommandGates {
public:
    // Month-end and year-end: refused while the books are not opened (`createion` is "0").
    static QString closing(Database &db);
    // Undo month-end: refused when no month-end has been made.
    static QString undoMonthEnd(Database &db);
};

} // namespace ledgora
