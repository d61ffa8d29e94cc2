/*
 * Tests WorkingDate: parsing typed dates written with a few separators or in 年月日 form, rejecting
 * impossible dates and years such as 1899 and 2101, and moving AppClock to a chosen date while
 * keeping its time of day.
 */
#include "platform/AppClock.h"
#include "settings/WorkingDate.h"

#include <gtest/gtest.h>

using namespace ledgora;

TEST(SystemSettingsWorkingDate, ParsesTheShortFormAndItsCousinsOnly) {
    const struct {
        const char *text;
        QDate date;
    } cases[] = {
        {"2026-3-7", QDate(2026, 3, 7)},
        {"2026/03/07", QDate(2026, 3, 7)},
        {"2026.3.7", QDate(2026, 3, 7)},
        {"2026年3月7日", QDate(2026, 3, 7)},
        {" 2026-3-7 ", QDate(2026, 3, 7)},
        {"2024-2-29", QDate(2024, 2, 29)},
        {"2026-2-29", QDate()},
        {"2026-13-1", QDate()},
        {"", QDate()},
        {"abc", QDate()},
        {"1899-12-31", QDate()},
        {"2101-1-1", QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorkingDate::parse(QString::fromUtf8(c.text)), c.date) << c.text;
}

// An invalid date leaves the clock unchanged. AppClock::reset follows each part so the fixed clock
// does not leak into later tests.
TEST(SystemSettingsWorkingDate, Apply_SetsTheDateAtTheCurrentTimeOfDay) {
    AppClock::fix(QDateTime(QDate(2026, 1, 1), QTime(10, 20, 30)));
    WorkingDate::apply(QDate(2026, 3, 7));
    EXPECT_EQ(AppClock::now(), QDateTime(QDate(2026, 3, 7), QTime(10, 20, 30)));
    WorkingDate::apply(QDate());
    EXPECT_EQ(AppClock::today(), QDate(2026, 3, 7));
    AppClock::reset();

    // Against the real clock, tomorrow is accepted as a working date too.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    WorkingDate::apply(tomorrow);
    EXPECT_EQ(AppClock::today(), tomorrow);
    AppClock::reset();
}
