#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

// A day of the Chinese lunisolar calendar.
struct LunarDay {
    bool valid = false;
    int cycleYear = 0; // 1..60 in the sexagenary cycle, 1 = 甲子
    int month = 0;     // 1..12
    bool leapMonth = false;
    int day = 0; // 1..30
};

// The Chinese calendar, reckoned as the official one is (GB/T 33661-2017): a month begins on the day
// of the new moon in China's civil time, the month that holds the winter solstice is the eleventh,
// and when 13 months lie between two solstices the first of them without a major solar term is
// the leap month, named after the month before it.
class LunarCalendar {
public:
    static LunarDay fromDate(const QDate &date);

    // 正月 .. 冬月, 腊月; a leap month gets 闰 in front.
    static QString monthName(int month, bool leap);
    // 初一 .. 初十, 十一 .. 二十, 廿一 .. 廿九, 三十.
    static QString dayName(int day);
    // Stem and branch of the year, e.g. 丙午.
    static QString yearName(int cycleYear);
    // The animal of the year, e.g. 马.
    static QString zodiac(int cycleYear);
    // Stem and branch of the day, e.g. 甲子 for 1949-10-01.
    static QString dayStemBranch(const QDate &date);
    // The traditional and public holiday of the day (春节, 中秋节, 国庆节 ...), or "" when none.
    static QString festival(const QDate &date);
    // "农历丙午年正月初一".
    static QString describe(const LunarDay &day);
};

} // namespace ledgora
