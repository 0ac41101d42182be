/*
 * Turns dates into day numbers and back by counting years from 1 March, which puts the leap day
 * last. Both directions work in 400-year eras and share one offset to 1980. DaysFrom1980 checks
 * nothing; IsValidDate does that.
 */
#include "machine/rules/Calendar.h"

namespace pc {

namespace {

// Days from 1970-01-01 by the proleptic Gregorian calendar, in 400-year eras of 146097 days.
constexpr int64_t DaysFromEpoch1970(int64_t Year, int Month, int Day) {
    const int64_t y = Year - (Month <= 2), m = Month, d = Day;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // 1 March gives 0 and 29 February 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int64_t Epoch1980 = DaysFromEpoch1970(1980, 1, 1);

} // namespace

bool IsLeapYear(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

int MonthLength(int Year, int Month) {
    // The 0 makes IsValidDate refuse every day and keeps the table index in range.
    if (Month < 1 || Month > 12) return 0;
    return Month == 2 && IsLeapYear(Year) ? 29 : CommonYearMonthDays[Month - 1];
}

bool IsValidDate(int Year, int Month, int Day) { return Day >= 1 && Day <= MonthLength(Year, Month); }

int64_t DaysFrom1980(int Year, int Month, int Day) { return DaysFromEpoch1970(Year, Month, Day) - Epoch1980; }

TCivilDate DateFromDays1980(int64_t Days) {
    const int64_t z = Days + Epoch1980 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days come off first: day 1460, a 29 February, gives 1459 / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return TCivilDate{int(yoe + era * 400 + (m <= 2)), m, d};
}

int DayOfWeek(int64_t Days1980) {
    // Day -3 gives -1, then 6, a Saturday.
    const int64_t w = (Days1980 + 2) % 7;
    return int(w < 0 ? w + 7 : w);
}

} // namespace pc
