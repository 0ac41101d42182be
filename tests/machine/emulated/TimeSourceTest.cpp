// The manual clock and the system clock's floor under bus costs.

#include <gtest/gtest.h>

#include <limits>

#include "machine/emulated/TimeSource.h"
#include "machine/seam/PcArithmetic.h"

using namespace pc;

TEST(ManualClock, MovesOnlyForwardAndWhenTold) {
    TManualClock clock;
    EXPECT_EQ(clock.NowNs(), 0);
    clock.Advance(1500);
    clock.Spend(500);
    EXPECT_EQ(clock.NowNs(), 2000);
    clock.Advance(-1000);
    EXPECT_EQ(clock.NowNs(), 2000);
    clock.Advance(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(clock.NowNs(), std::numeric_limits<int64_t>::max());
}

TEST(SystemClock, SpentCostsAreNeverTakenBack) {
    TSystemClock clock;
    const int64_t before = clock.NowNs();
    // Far more than this loop takes on the host: only the floor can explain the result.
    for (int i = 0; i < 1000; ++i) clock.Spend(1'000'000);
    EXPECT_GE(clock.NowNs(), before + pc::NsPerSecond);
    int64_t last = clock.NowNs();
    for (int i = 0; i < 100; ++i) {
        const int64_t now = clock.NowNs();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(SystemClock, LocalTimeIsACivilTime) {
    const TCivilTime t = SystemLocalTime();
    EXPECT_TRUE(IsValidDate(t.Year, t.Month, t.Day));
    EXPECT_GE(t.Hour, 0);
    EXPECT_LE(t.Hour, 23);
    EXPECT_LE(t.Minute, 59);
    EXPECT_LE(t.Second, 59);
}
