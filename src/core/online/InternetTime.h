#pragma once

#include <QDateTime>
#include <QString>

namespace ledgora {

class ServiceClient;

// The standard date and time from the web service, applied to the program's own clock.
class InternetTime {
public:
    // Parses an answer such as "2026-12-12 21:05:33"; invalid for "NETWORK_ERROR" or garbage.
    static QDateTime parse(const QString &answer);
    // Asks the service and, on a valid answer, sets the program's clock. True when confirmed.
    static bool fetchAndApply(const ServiceClient &client);
    // The same at start-up, where the user waits behind the splash: a silent service is given up on
    // after StartupWaitMs and the working-date dialog takes over.
    static constexpr int StartupWaitMs = 3000;
    static bool fetchAtStartup(const QString &host);
};

} // namespace ledgora
