#pragma once
// Civil-date arithmetic on the Gregorian calendar, counted in days from 1 January 1980 (day 0),
// the epoch DOS keeps its date in.

#include <cstdint>

#include "machine/seam/MonthDays.h"

namespace pc {

// A date and a time of day as a clock shows them: full year, month 1..12. Every machine of machine/
// keeps its moments in it.
struct TCivilTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

struct TCivilDate {
    int Year = 0, Month = 0, Day = 0;
};

bool IsLeapYear(int Year);
// 0 for a month outside 1..12.
int MonthLength(int Year, int Month);
bool IsValidDate(int Year, int Month, int Day);
// Days from 1980-01-01; negative before it.
int64_t DaysFrom1980(int Year, int Month, int Day);
TCivilDate DateFromDays1980(int64_t Days);
// 0 = Sunday .. 6 = Saturday (1980-01-01 was a Tuesday).
int DayOfWeek(int64_t Days1980);

} // namespace pc
