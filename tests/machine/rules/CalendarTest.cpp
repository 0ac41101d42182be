// Day counts from 1980, month lengths and days of the week.

#include <gtest/gtest.h>

#include "machine/rules/Calendar.h"

using namespace pc;

// Day 0 is 1 January 1980, a Tuesday, and weekdays count from Sunday as 0. The table has dates
// before the start, so negative counts must work too: 31 December 1979 is day -1, a Monday.
TEST(Calendar, DayCountsAndWeekdaysOfKnownDates) {
    struct { int y, m, d; int64_t days; int weekday; } cases[] = {
        {1980, 1, 1, 0, 2},       {1979, 12, 31, -1, 1},    {1999, 12, 31, 7304, 5}, {2000, 2, 29, 7364, 2},
        {2000, 3, 1, 7365, 3},    {2004, 2, 29, 8825, 0},   {2099, 12, 31, 43829, 4}, {1900, 1, 1, -29219, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << '-' << c.m << '-' << c.d);
        EXPECT_EQ(DaysFrom1980(c.y, c.m, c.d), c.days);
        // The weekday and the date back are worked from the table's count, not from the result of
        // DaysFrom1980, so an error there does not spread to these checks.
        EXPECT_EQ(DayOfWeek(c.days), c.weekday);
        const TCivilDate back = DateFromDays1980(c.days);
        EXPECT_EQ(back.Year, c.y);
        EXPECT_EQ(back.Month, c.m);
        EXPECT_EQ(back.Day, c.d);
    }
}

TEST(Calendar, EveryDayFrom1900To2100FollowsTheOneBefore) {
    TCivilDate prev = DateFromDays1980(DaysFrom1980(1900, 1, 1));
    for (int64_t n = DaysFrom1980(1900, 1, 2); n <= DaysFrom1980(2100, 12, 31); ++n) {
        const TCivilDate d = DateFromDays1980(n);
        const bool nextDay = d.Year == prev.Year && d.Month == prev.Month && d.Day == prev.Day + 1;
        // A month may end only on its full length; otherwise a jump from 30 January to 1 February
        // would pass.
        const bool nextMonth = d.Year == prev.Year && d.Month == prev.Month + 1 && d.Day == 1 &&
                               prev.Day == MonthLength(prev.Year, prev.Month);
        const bool nextYear = d.Year == prev.Year + 1 && d.Month == 1 && d.Day == 1 && prev.Month == 12 && prev.Day == 31;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << d.Year << '-' << d.Month << '-' << d.Day;
        // The date must also lead back to its own count, so both directions agree on each day of
        // the range.
        ASSERT_EQ(DaysFrom1980(d.Year, d.Month, d.Day), n);
        prev = d;
    }
}

// Months 0 and 13 have length 0. 1900 and 2100 are no leap years though 4 divides them; 2000 is
// one, since 400 divides it.
TEST(Calendar, MonthLengthsAndTheGregorianLeapRule) {
    struct { int y, m, length; } cases[] = {
        {2000, 2, 29}, {1900, 2, 28}, {2100, 2, 28}, {2004, 2, 29}, {2001, 2, 28}, {2000, 4, 30},
        {2000, 12, 31}, {2000, 0, 0}, {2000, 13, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MonthLength(c.y, c.m), c.length) << c.y << '-' << c.m;
    EXPECT_FALSE(IsValidDate(2001, 2, 29));
    EXPECT_FALSE(IsValidDate(2000, 1, 0));
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
}
