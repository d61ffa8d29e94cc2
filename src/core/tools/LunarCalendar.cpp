/*
 * Builds Chinese lunar months for each span between winter solstices. New moons and major solar
 * terms are taken to civil days in China time, and a 13-month span gets one leap month. fromDate
 * finds the span holding the date and the month within it; the other functions turn months, days
 * and cycle years into names. Festivals come from the two tables, with 除夕 found by checking the
 * next day.
 */
#include "LunarCalendar.h"

#include "ChinaTime.h"
#include "NewMoon.h"
#include "SolarTerms.h"

#include <map>
#include <optional>
#include <vector>

namespace ledgora {

namespace {

const char *const stems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const char *const branches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
const char *const animals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
const char *const months[] = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"};
const char *const digits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

QString u(const char *text) {
    return QString::fromUtf8(text);
}

struct Month {
    // The civil day of the new moon; the month runs to the day before the next month's firstDay.
    qint64 firstDay; // Julian Day Number
    // 1..12, where 11 is 冬 and 12 is 腊; a leap month repeats the number of the month before it.
    int number;
    bool leap;
    // The year the month is counted in: the Gregorian year in which that lunar year's month 1
    // falls.
    int lunarYear;
};

// The months from the one that holds the winter solstice of the year before up to the one that
// holds the solstice of the year, which is the first day after them.
struct SolarYear {
    std::vector<Month> months;
    // The first day of the month holding this year's solstice, which starts the next span.
    qint64 end = 0;
};

qint64 newMoonDay(int lunation) {
    return ChinaTime::dayOf(NewMoon::julianEphemerisDay(lunation));
}

// The lunation that begins the month holding the day.
int lunationHolding(qint64 day, double near) {
    // Starts from the lunation near `near` and steps both ways, ending on the last lunation whose
    // new-moon day is at or before `day`.
    int k = NewMoon::lunationAtOrBefore(near);
    while (newMoonDay(k) > day)
        --k;
    while (newMoonDay(k + 1) <= day)
        ++k;
    return k;
}

SolarYear makeSolarYear(int year) {
    constexpr int winterSolstice = 23;
    const double solsticeBefore = SolarTerms::julianEphemerisDay(year - 1, winterSolstice);
    const double solstice = SolarTerms::julianEphemerisDay(year, winterSolstice);
    const int first = lunationHolding(ChinaTime::dayOf(solsticeBefore), solsticeBefore);
    const int last = lunationHolding(ChinaTime::dayOf(solstice), solstice);

    // 12 days: the previous solstice plus the 11 odd term indices from 1 to 21.
    std::vector<qint64> majorTermDays{ChinaTime::dayOf(solsticeBefore)};
    // Odd indices are the major terms (中气): 大寒, 雨水, 春分 ... 小雪.
    for (int index = 1; index < winterSolstice; index += 2)
        majorTermDays.push_back(ChinaTime::dayOf(SolarTerms::julianEphemerisDay(year, index)));

    // With 13 months between the solstices, the first month without a major term is the leap month.
    std::optional<int> leapAt;
    // A span of 12 months has no leap month; only one of 13 months gets one.
    if (last - first == 13) {
        for (int k = first; k < last && !leapAt; ++k) {
            const qint64 from = newMoonDay(k);
            const qint64 to = newMoonDay(k + 1);
            bool hasMajorTerm = false;
            for (qint64 day : majorTermDays)
                hasMajorTerm = hasMajorTerm || (day >= from && day < to);
            if (!hasMajorTerm)
                leapAt = k;
        }
    }

    SolarYear out;
    // Starting at 10 makes the first month, which holds the solstice, number 11. The months then
    // run 12, 1, 2, and so on.
    int number = 10;
    int lunarYear = year - 1;
    for (int k = first; k < last; ++k) {
        const bool leap = leapAt == k;
        if (!leap)
            number = number % 12 + 1;
        // The lunar year switches to `year` at the first non-leap month 1.
        if (number == 1 && !leap)
            lunarYear = year;
        out.months.push_back({newMoonDay(k), number, leap, lunarYear});
    }
    out.end = newMoonDay(last);
    return out;
}

const SolarYear &solarYear(int year) {
    // The per-thread cache is cleared whole once it holds more than 32 years. A returned reference
    // stays usable only until a later call may clear it.
    thread_local std::map<int, SolarYear> cache;
    if (cache.size() > 32)
        cache.clear();
    auto it = cache.find(year);
    if (it == cache.end())
        it = cache.emplace(year, makeSolarYear(year)).first;
    return it->second;
}

struct Festival {
    int month;
    int day;
    const char *name;
};

constexpr Festival lunarFestivals[] = {
    {1, 1, "春节"},    {1, 15, "元宵节"}, {5, 5, "端午节"}, {7, 7, "七夕"},
    {7, 15, "中元节"}, {8, 15, "中秋节"}, {9, 9, "重阳节"}, {12, 8, "腊八节"},
};

constexpr Festival solarFestivals[] = {
    {1, 1, "元旦"},   {3, 8, "妇女节"}, {3, 12, "植树节"}, {5, 1, "劳动节"},  {5, 4, "青年节"},
    {6, 1, "儿童节"}, {7, 1, "建党节"}, {8, 1, "建军节"},  {9, 10, "教师节"}, {10, 1, "国庆节"},
};

} // namespace

LunarDay LunarCalendar::fromDate(const QDate &date) {
    LunarDay out;
    if (!date.isValid())
        return out;
    const qint64 day = date.toJulianDay();
    int year = date.year();
    // Only one step is taken: a day past the span's end belongs to next year's span, and a day
    // before its first month to last year's.
    if (day >= solarYear(year).end)
        ++year;
    else if (day < solarYear(year).months.front().firstDay)
        --year;
    const SolarYear &span = solarYear(year);
    // Searches backward for the latest month starting on or before the day.
    for (auto it = span.months.rbegin(); it != span.months.rend(); ++it) {
        if (it->firstDay <= day) {
            // For example, 1984 gives (1980 % 60) + 1 = 1, which is 甲子; the +60 keeps years before
            // 4 in range.
            out.cycleYear = ((it->lunarYear - 4) % 60 + 60) % 60 + 1;
            out.month = it->number;
            out.leapMonth = it->leap;
            // The new-moon day itself is day 1.
            out.day = static_cast<int>(day - it->firstDay) + 1;
            out.valid = true;
            break;
        }
    }
    return out;
}

QString LunarCalendar::monthName(int month, bool leap) {
    if (month < 1 || month > 12)
        return QString();
    // (11, false) gives 冬月 and (4, true) gives 闰四月.
    return (leap ? u("闰") : QString()) + u(months[month - 1]) + u("月");
}

QString LunarCalendar::dayName(int day) {
    // Day 11 gives 十一, day 21 gives 廿一 and day 10 gives 初十.
    if (day < 1 || day > 30)
        return QString();
    if (day <= 10)
        return u("初") + u(digits[day - 1]);
    if (day < 20)
        return u("十") + u(digits[day - 11]);
    if (day == 20)
        return u("二十");
    if (day < 30)
        return u("廿") + u(digits[day - 21]);
    return u("三十");
}

QString LunarCalendar::yearName(int cycleYear) {
    if (cycleYear < 1 || cycleYear > 60)
        return QString();
    // Cycle year 1 gives 甲子 and 60 gives 癸亥.
    return u(stems[(cycleYear - 1) % 10]) + u(branches[(cycleYear - 1) % 12]);
}

QString LunarCalendar::zodiac(int cycleYear) {
    if (cycleYear < 1 || cycleYear > 60)
        return QString();
    return u(animals[(cycleYear - 1) % 12]);
}

QString LunarCalendar::dayStemBranch(const QDate &date) {
    if (!date.isValid())
        return QString();
    // 1949-10-01 (Julian Day 2433191) was a 甲子 day.
    const qint64 index = ((date.toJulianDay() - 2433191) % 60 + 60) % 60;
    // For example, Julian Day 2433192 gives index 1, which is 乙丑.
    return u(stems[index % 10]) + u(branches[index % 12]);
}

QString LunarCalendar::festival(const QDate &date) {
    if (!date.isValid())
        return QString();
    const LunarDay lunar = fromDate(date);
    // Leap months get no lunar festival, so the fifth day of a leap fifth month is not 端午节.
    if (lunar.valid && !lunar.leapMonth) {
        for (const Festival &f : lunarFestivals) {
            if (f.month == lunar.month && f.day == lunar.day)
                return u(f.name);
        }
    }
    // The last day of the year is 除夕 whether the twelfth month has 29 or 30 days.
    const LunarDay next = fromDate(date.addDays(1));
    if (next.valid && next.month == 1 && next.day == 1 && !next.leapMonth)
        return u("除夕");
    // Solar festivals are checked last, so a lunar festival or 除夕 on the same day wins.
    for (const Festival &f : solarFestivals) {
        if (f.month == date.month() && f.day == date.day())
            return u(f.name);
    }
    return QString();
}

QString LunarCalendar::describe(const LunarDay &day) {
    if (!day.valid)
        return QString();
    // For example, "农历甲子年正月初一".
    return u("农历") + yearName(day.cycleYear) + u("年") + monthName(day.month, day.leapMonth) +
           dayName(day.day);
}

} // namespace ledgora
