// PCMON.COM's clock arithmetic, against the host's own calendar and 64-bit division (the division
// itself: tests/freestanding).

#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include "pcmon/real16/ClockMath.h"

namespace {

TRealInstant At(int Y, int Mo, int D, int H, int Mi, int S, int Hs) {
    return {pcmon::TDateTime{int16_t(Y), uint8_t(Mo), uint8_t(D), uint8_t(H), uint8_t(Mi), uint8_t(S)},
            uint8_t(Hs)};
}

// Days since 1970 by the C library's calendar, for comparison.
long DaysFrom1970(int Y, int Mo, int D) {
    std::tm tm{};
    tm.tm_year = Y - 1900;
    tm.tm_mon = Mo - 1;
    tm.tm_mday = D;
    tm.tm_hour = 12;
    return long((timegm(&tm) - 43'200) / 86'400); // exact, before 1970 too
}

} // namespace

TEST(DosClockMath, TimerLengths) {
    struct { int64_t ns; uint64_t ticks; } cases[] = {
        {0, 0}, {838, 0}, {839, 1}, {1'000'000'000, 1'193'182}, {54'925'000, 65'535},
        {int64_t(315'576'000) * 1'000'000'000, uint64_t(315'576'000) * 1'193'182},
    };
    for (const auto& c : cases) EXPECT_EQ(TimerTicksIn(c.ns), c.ticks) << c.ns;
    EXPECT_EQ(MicrosecondsIn(1'193'182), 1'000'000u);
    EXPECT_EQ(MicrosecondsIn(2), 1u);
    EXPECT_EQ(MicrosecondsIn(uint64_t(60) * 1'193'182 + 1'193), 60'000'999u);
    EXPECT_EQ(HundredthsIn(uint64_t(86'400) * 1'193'182), 8'640'000u);
    EXPECT_EQ(HundredthsIn(11'931), 0u); // 11931.82 counts a hundredth
    EXPECT_EQ(HundredthsIn(11'932), 1u);
}

// DOS's own factor: 23:59:59.99 is the last count of a day, below 1800B0h.
TEST(DosClockMath, BiosCountByDosArithmetic) {
    EXPECT_EQ(BiosCountAt(At(2000, 1, 1, 0, 0, 0, 0)), 0u);
    EXPECT_EQ(BiosCountAt(At(2000, 1, 1, 12, 0, 0, 0)), 0x1800B0u / 2);
    EXPECT_LT(BiosCountAt(At(2000, 1, 1, 23, 59, 59, 99)), 0x1800B0u);
    EXPECT_GE(BiosCountAt(At(2000, 1, 1, 23, 59, 59, 99)), 0x1800B0u - 2);
}

TEST(DosClockMath, LaterCrossesDaysMonthsAndYears) {
    struct { TRealInstant from; uint64_t hundredths; TRealInstant to; } cases[] = {
        {At(1999, 12, 31, 23, 59, 58, 50), 150, At(2000, 1, 1, 0, 0, 0, 0)},
        {At(2000, 2, 28, 23, 59, 59, 99), 1, At(2000, 2, 29, 0, 0, 0, 0)},
        {At(2100, 2, 28, 12, 0, 0, 0), 8'640'000, At(2100, 3, 1, 12, 0, 0, 0)},
        {At(2026, 12, 25, 23, 13, 10, 61), 0, At(2026, 12, 25, 23, 13, 10, 61)},
        {At(2026, 1, 31, 0, 0, 0, 0), uint64_t(365) * 8'640'000 + 360'000, At(2027, 1, 31, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        const TRealInstant r = Later(c.from, c.hundredths);
        EXPECT_EQ(r.Time.Year, c.to.Time.Year);
        EXPECT_EQ(r.Time.Month, c.to.Time.Month);
        EXPECT_EQ(r.Time.Day, c.to.Time.Day);
        EXPECT_EQ(r.Time.Hour, c.to.Time.Hour);
        EXPECT_EQ(r.Time.Minute, c.to.Time.Minute);
        EXPECT_EQ(r.Time.Second, c.to.Time.Second);
        EXPECT_EQ(r.Hundredths, c.to.Hundredths);
    }
    // Day by day over two centuries, as the C library counts.
    TRealInstant t = At(1900, 1, 1, 6, 0, 0, 0);
    const long first = DaysFrom1970(1900, 1, 1);
    for (long n = 1; n < 73'000; ++n) {
        t = Later(t, 8'640'000);
        ASSERT_EQ(DaysFrom1970(t.Time.Year, t.Time.Month, t.Time.Day), first + n);
    }
}

TEST(DosClockMath, DayOfWeekIsTheChipsCount) {
    EXPECT_EQ(DayOfWeek(1999, 12, 31), 6); // a Friday
    EXPECT_EQ(DayOfWeek(2000, 1, 2), 1);   // a Sunday
    EXPECT_EQ(DayOfWeek(2000, 1, 1), 7);   // a Saturday
    for (int y = 1900; y <= 2099; ++y)
        for (int m = 1; m <= 12; ++m) {
            const long days = DaysFrom1970(y, m, 1);
            const int expected = int(((days % 7 + 7) % 7 + 4) % 7) + 1; // 1970-01-01 was a Thursday
            ASSERT_EQ(DayOfWeek(y, m, 1), expected) << y << "-" << m;
        }
}
