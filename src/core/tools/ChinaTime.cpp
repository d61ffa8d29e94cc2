/*
 * Converts moments given as Julian Ephemeris Days into UT by subtracting ΔT. It then shifts them
 * into China's civil time, either as a QDateTime or as the Julian Day Number of the civil date.
 */
#include "ChinaTime.h"

#include <QTimeZone>
#include <cmath>

namespace ledgora {

namespace {
// Julian Day of 1970-01-01 00:00 UTC, the Unix epoch.
constexpr double unixEpochJulianDay = 2440587.5;
// J2000.0, the Julian Day of 2000-01-01 12:00 TT.
constexpr double j2000 = 2451545.0;
// 1929-01-01 00:00 at UTC+8.
constexpr double standardTimeFrom = 2425612.5 - 8.0 / 24.0;

double julianDayUt(double julianEphemerisDay) {
    // Approximates the decimal year with Julian years of 365.25 days counted from J2000.
    const double year = 2000.0 + (julianEphemerisDay - j2000) / 365.25;
    return julianEphemerisDay - ChinaTime::deltaT(year) / 86400.0;
}
} // namespace

double ChinaTime::deltaT(double year) {
    // Polynomials of Espenak and Meeus for 1900-2150; outside that the long-term parabola.
    if (year < 1900 || year >= 2150) {
        const double u = (year - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (year < 1920) {
        const double t = year - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (year < 1941) {
        const double t = year - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (year < 1961) {
        const double t = year - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (year < 1986) {
        const double t = year - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (year < 2005) {
        const double t = year - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
               0.00002373599 * std::pow(t, 5);
    }
    if (year < 2050) {
        const double t = year - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - year);
}

int ChinaTime::offsetSeconds(double julianDayUt) {
    // Before 1929 the offset is 27940 seconds (7:45:40); from then on it is 28800.
    return julianDayUt < standardTimeFrom ? 7 * 3600 + 45 * 60 + 40 : 8 * 3600;
}

QDateTime ChinaTime::fromJulianEphemerisDay(double julianEphemerisDay) {
    const double ut = julianDayUt(julianEphemerisDay);
    // The time is rounded to whole milliseconds since the Unix epoch.
    const auto ms = static_cast<qint64>(std::llround((ut - unixEpochJulianDay) * 86400000.0));
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone(offsetSeconds(ut)));
}

qint64 ChinaTime::dayOf(double julianEphemerisDay) {
    const double ut = julianDayUt(julianEphemerisDay);
    // Julian Days start at noon, so the +0.5 and the floor give the local civil date. For example,
    // UT 2451544.5 plus 8/24 plus 0.5 is about 2451545.33, which floors to 2451545, the day
    // 2000-01-01.
    return static_cast<qint64>(std::floor(ut + offsetSeconds(ut) / 86400.0 + 0.5));
}

} // namespace ledgora
