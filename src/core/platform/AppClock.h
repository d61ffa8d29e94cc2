#pragma once

#include <QDate>
#include <QDateTime>

namespace ledgora {

// The program's own "now": the system clock plus an offset that the working-date dialog and
// the internet time set. The operating system's clock is never changed. Tests fix it.
class AppClock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    // Makes the program's clock read `moment` from now on (keeps running).
    static void setNow(const QDateTime &moment);
    // Freezes the clock at `moment` (tests, --today); an invalid moment unfreezes it.
    static void fix(const QDateTime &moment);
    static void reset();
};

} // namespace ledgora
