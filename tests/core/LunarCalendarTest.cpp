/*
 * Tests turning Gregorian dates into Chinese lunar days and into solar terms.
 * LunarCalendar::fromDate yields a LunarDay whose month, day, leap flag and cycleYear feed
 * describe, zodiac and the name helpers, while festival takes a date directly. SolarTerms maps a
 * year and a term index to a moment in Beijing time, and maps a date back to the name of the term
 * that falls on it. Cases sit in tables checked row by row, and each row streams its date into the
 * failure message so that a failing row names itself.
 */
#include "tools/LunarCalendar.h"
#include "tools/SolarTerms.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {
// A malformed literal would give an invalid QDate, which fromDate must report as not valid, as the
// last check of the first test shows.
QDate iso(const char *text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}
// Expected names are UTF-8 literals, so they are decoded with fromUtf8 rather than with Latin-1 as
// iso does.
QString u(const char *text) {
    return QString::fromUtf8(text);
}
} // namespace

// Checked against the Hong Kong Observatory's tables; several of these days are ones that a
// lower-precision new moon puts on the wrong side of midnight (2018, 2027, 2030).
TEST(LunarCalendar, KnownDaysOfTheChineseCalendar) {
    // Each row pairs a date with its full description and the animal of its cycle year. The
    // 2026-02-16/17 pair checks that a new year flips both the stem-branch name and the animal,
    // and 1900-01-31 and 2100-12-31 sit at the ends of the span the table reaches.
    const struct {
        const char *date;
        const char *lunar;
        const char *zodiac;
    } cases[] = {
        {"2026-02-17", "农历丙午年正月初一", "马"},   {"2026-02-16", "农历乙巳年腊月廿九", "蛇"},
        {"2025-01-29", "农历乙巳年正月初一", "蛇"},   {"2023-02-20", "农历癸卯年二月初一", "兔"},
        {"2023-03-22", "农历癸卯年闰二月初一", "兔"}, {"2023-04-20", "农历癸卯年三月初一", "兔"},
        {"2027-02-06", "农历丁未年正月初一", "羊"},   {"2030-02-02", "农历己酉年腊月三十", "鸡"},
        {"2030-02-03", "农历庚戌年正月初一", "狗"},   {"2018-11-08", "农历戊戌年十月初一", "狗"},
        {"2033-12-22", "农历癸丑年闰冬月初一", "牛"}, {"1984-02-02", "农历甲子年正月初一", "鼠"},
        {"1900-01-31", "农历庚子年正月初一", "鼠"},   {"2100-12-31", "农历庚申年腊月初一", "猴"},
    };
    for (const auto &c : cases) {
        const LunarDay day = LunarCalendar::fromDate(iso(c.date));
        ASSERT_TRUE(day.valid) << c.date;
        EXPECT_EQ(LunarCalendar::describe(day), u(c.lunar)) << c.date;
        EXPECT_EQ(LunarCalendar::zodiac(day.cycleYear), u(c.zodiac)) << c.date;
    }
    // A default QDate is invalid and must come back with valid false rather than with a made-up
    // day.
    EXPECT_FALSE(LunarCalendar::fromDate(QDate()).valid);
}

// Whatever the year, the days run 1, 2, ... up to 29 or 30 and the months follow each other, a
// leap month repeating the number of the month before it; every year has one 正月初一.
TEST(LunarCalendar, DaysAndMonthsRunOnWithoutGapsFrom1901To2100) {
    // Seeded with the last day of 1900, so the first day of the loop already has a predecessor to
    // compare with.
    LunarDay previous = LunarCalendar::fromDate(QDate(1900, 12, 31));
    int newYears = 0;
    for (QDate d(1901, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
        const LunarDay day = LunarCalendar::fromDate(d);
        ASSERT_TRUE(day.valid) << d.toString(Qt::ISODate).toStdString();
        if (day.day != 1) {
            ASSERT_EQ(day.day, previous.day + 1) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(day.month, previous.month);
        } else {
            // A month may only begin after a day 29 or 30, so a month of any other length fails
            // here.
            ASSERT_TRUE(previous.day == 29 || previous.day == 30) << d.toString(Qt::ISODate).toStdString();
            // A leap month repeats the number of the month before it, while any other month adds
            // one, and previous.month % 12 + 1 wraps 腊月 (12) round to 正月 (1).
            if (day.leapMonth)
                ASSERT_EQ(day.month, previous.month) << d.toString(Qt::ISODate).toStdString();
            else
                ASSERT_EQ(day.month, previous.month % 12 + 1) << d.toString(Qt::ISODate).toStdString();
            // Only a non-leap first month counts as a new year, and cycleYear then steps by one,
            // 60 wrapping to 60 % 60 + 1 = 1.
            if (day.month == 1 && !day.leapMonth) {
                ++newYears;
                ASSERT_EQ(day.cycleYear, previous.cycleYear % 60 + 1);
            }
        }
        previous = day;
    }
    // The loop covers 200 Gregorian years, so there must be exactly one new-year day in each.
    EXPECT_EQ(newYears, 200);
}

// Days 11 to 19 read 十x, days 21 to 29 use 廿, and 10, 20 and 30 have their own names, while 31
// gives an empty string. yearName counts the 60-year cycle from 1 = 甲子, so 43 is 丙午, the 2026 year
// above, and 60 is 癸亥.
TEST(LunarCalendar, NamesOfDaysMonthsAndYears) {
    const struct {
        int day;
        const char *name;
    } days[] = {{1, "初一"},  {10, "初十"}, {11, "十一"}, {19, "十九"},
                {20, "二十"}, {21, "廿一"}, {30, "三十"}, {31, ""}};
    for (const auto &c : days)
        EXPECT_EQ(LunarCalendar::dayName(c.day), u(c.name)) << c.day;
    EXPECT_EQ(LunarCalendar::monthName(1, false), u("正月"));
    EXPECT_EQ(LunarCalendar::monthName(11, false), u("冬月"));
    EXPECT_EQ(LunarCalendar::monthName(12, false), u("腊月"));
    EXPECT_EQ(LunarCalendar::monthName(2, true), u("闰二月"));
    EXPECT_EQ(LunarCalendar::yearName(1), u("甲子"));
    EXPECT_EQ(LunarCalendar::yearName(43), u("丙午"));
    EXPECT_EQ(LunarCalendar::yearName(60), u("癸亥"));
    // 1949-10-01 is a 甲子 day and the day before is 癸亥, which closes the 60-day cycle; 60 days
    // later, on 11-30 (Oct 1 + 30 = Oct 31, + 30 = Nov 30), 甲子 comes round again.
    EXPECT_EQ(LunarCalendar::dayStemBranch(QDate(1949, 10, 1)), u("甲子"));
    EXPECT_EQ(LunarCalendar::dayStemBranch(QDate(1949, 9, 30)), u("癸亥"));
    EXPECT_EQ(LunarCalendar::dayStemBranch(QDate(1949, 11, 30)), u("甲子"));
}

// festival mixes lunar holidays with Gregorian ones (元旦 on 01-01, 国庆节 on 10-01). 2026-02-16 is
// 腊月廿九 and still 除夕, so the eve is the last day of the year whether that day is the 29th or the
// 30th; a day without a festival gives an empty string.
TEST(LunarCalendar, Festivals) {
    const struct {
        const char *date;
        const char *festival;
    } cases[] = {
        {"2026-02-16", "除夕"},   {"2030-02-02", "除夕"},   {"2026-02-17", "春节"},
        {"2026-03-03", "元宵节"}, {"2026-06-19", "端午节"}, {"2026-09-25", "中秋节"},
        {"2014-10-02", "重阳节"}, {"2014-11-01", ""}, // 闰九月初九 is no festival
        {"2026-10-01", "国庆节"}, {"2026-01-01", "元旦"},   {"2026-03-09", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LunarCalendar::festival(iso(c.date)), u(c.festival)) << c.date;
}

// Each row checks the name of a term index, the date of its moment, and that termOn maps that date
// back to the same name. Index 0 is 小寒 and 23 is 冬至, so the count starts in January.
TEST(LunarSolarTerms, FallOnTheDaysOfTheAlmanac) {
    const struct {
        int year;
        int index;
        const char *name;
        const char *date;
    } cases[] = {
        {2026, 0, "小寒", "2026-01-05"},
        {2026, 2, "立春", "2026-02-04"},
        {2026, 5, "春分", "2026-03-20"},
        {2026, 6, "清明", "2026-04-05"},
        {2026, 11, "夏至", "2026-06-21"},
        {2026, 17, "秋分", "2026-09-23"},
        {2026, 23, "冬至", "2026-12-22"},
        {2000, 2, "立春", "2000-02-04"},
        // 23:59 Beijing time: a formula good to a few minutes would put it on the 22nd.
        {2021, 23, "冬至", "2021-12-21"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SolarTerms::name(c.index), u(c.name));
        EXPECT_EQ(SolarTerms::moment(c.year, c.index).date(), iso(c.date)) << c.name << " " << c.year;
        EXPECT_EQ(SolarTerms::termOn(iso(c.date)), u(c.name)) << c.date;
    }
    // The 2026 winter solstice must fall within 90 seconds of 04:50 at UTC+8 and carry that
    // offset, not UTC.
    const QDateTime solstice = SolarTerms::moment(2026, 23);
    EXPECT_LT(qAbs(solstice.secsTo(QDateTime(QDate(2026, 12, 22), QTime(4, 50), QTimeZone(8 * 3600)))), 90);
    EXPECT_EQ(solstice.offsetFromUtc(), 8 * 3600);
    // termOn gives an empty string on a day with no term, and name gives an empty string for an
    // index past 23.
    EXPECT_EQ(SolarTerms::termOn(iso("2026-12-21")), QString());
    EXPECT_EQ(SolarTerms::name(24), QString());
}
