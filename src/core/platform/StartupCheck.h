#pragma once

#include <QString>

namespace ledgora {

// The program files checked at start-up, in this order.
class StartupCheck {
public:
    enum class Outcome { Ok, InterfaceMissing, SideDatabaseMissing, MainDatabaseMissing };

    // Server books have no book files in the folder: only the skin is checked then.
    static Outcome checkFiles(const QString &home, bool booksOnServer = false);
    // The message shown for an outcome; empty for Ok.
    static QString message(Outcome outcome);
    // Missing interface archive or side database: the program cannot start at all.
    static bool stops(Outcome outcome) {
        return outcome == Outcome::InterfaceMissing || outcome == Outcome::SideDatabaseMissing;
    }
};

} // namespace ledgora
