#pragma once

#include "UserRecord.h"

#include <QString>

namespace ledgora {

class Database;

// The logged-in user of the running program (kept in AppState) and what follows from it.
class Session {
public:
    // Makes the user the current one after a passed login.
    static void begin(const UserRecord &user);
    static UserRecord current();
    // Whether the current user holds the right (a column name of `customer_qx`). Throws DbError.
    static bool can(Database &db, const QString &right);
    // The question asked before a logout.
    static QString logoutQuestion();
    // The caption of the main window's user button: name + "(" + number + ")".
    static QString userCaption();
};

} // namespace ledgora
