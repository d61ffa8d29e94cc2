#pragma once

#include <QDate>
#include <QDateTime>

namespace ledgora {

// The civil time in which the Chinese calendar counts its days: UTC+8 (120°E) from 1929,
// Beijing's local mean time (UTC+7:45:40) before that.
class ChinaTime {
public:
    // TT - UT in seconds for a decimal year.
    static double deltaT(double year);
    // Offset from UTC in seconds at a moment given as a Julian Day in UT.
    static int offsetSeconds(double julianDayUt);
    static QDateTime fromJulianEphemerisDay(double julianEphemerisDay);
    // The civil day (as a Julian Day Number) on which the moment falls.
    static qint64 dayOf(double julianEphemerisDay);
};

} // namespace ledgora
