#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

namespace ledgora {

// The 24 solar terms, computed from the sun's apparent longitude (truncated VSOP87 with nutation
// and aberration). Within about 20 seconds of a full ephemeris over 1900-2100.
class SolarTerms {
public:
    static constexpr int Count = 24;

    // Terms in the order they fall in a Gregorian year: 0 = 小寒 (285°) ... 23 = 冬至 (270°).
    static QString name(int index);
    // Julian Ephemeris Day at which the sun reaches the term's longitude.
    static double julianEphemerisDay(int year, int index);
    // That moment in China's civil time (see ChinaTime).
    static QDateTime moment(int year, int index);
    static std::array<QDate, Count> datesOfYear(int year);
    // The term that falls on the day, or "" when none does.
    static QString termOn(const QDate &date);

    // Apparent geocentric longitude of the sun in degrees [0, 360) at a Julian Ephemeris Day.
    static double apparentLongitude(double julianEphemerisDay);
};

} // namespace ledgora
