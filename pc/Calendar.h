#pragma once
// Civil-date arithmetic on the Gregorian calendar, counted in days from 1 January 1980 (day 0),
// the epoch DOS keeps its date in.

#include <cstdint>

namespace pc {

struct TCivilTime {
    int Year, Month, Day, Hour, Minute, Second;
};

struct TCivilDate {
    int Year, Month, Day;
};

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int MonthLength(int year, int month);
bool IsValidDate(int year, int month, int day);
// Days from 1980-01-01; negative before it.
int64_t DaysFrom1980(int year, int month, int day);
TCivilDate DateFromDays1980(int64_t days);
// 0 = Sunday .. 6 = Saturday (1980-01-01 was a Tuesday).
int DayOfWeek(int64_t days1980);

} // namespace pc
