#include "machine/linux/ClockMath.h"

#include <gtest/gtest.h>

#include "machine/linux/HostOs.h"
#include "machine/seam/PcArithmetic.h"
#include "machine/seam/PcConstants.h"

using namespace pc::host;

TEST(HostTicks, TimeOfDayToTicks) {
    struct Case { int64_t Ns; uint32_t Ticks; };
    const Case cases[] = {
        {0, 0},
        {NsPerSecond, 18},                                  // 18.2 ticks in the first second
        {int64_t(3600) * NsPerSecond, 65543},               // 3600 x 1193182 / 65536 = 65543.2
        {int64_t(12) * 3600 * NsPerSecond, 786521},         // 43200 x 1193182 / 65536 = 786521.2
        // The rounded rate would count 1573042 ticks in a day; the count stops at its last one.
        {int64_t(86400) * NsPerSecond - 1, pc::bios::TicksPerDay - 1},
        {int64_t(86399) * NsPerSecond + 900'000'000, pc::bios::TicksPerDay - 1},
        {int64_t(86399) * NsPerSecond, 1573024},            // 86399 x 1193182 / 65536 = 1573024.2
    };
    for (const Case& c : cases) EXPECT_EQ(TicksFromNsOfDay(c.Ns), c.Ticks) << c.Ns;
}

TEST(HostTicks, TicksBackToTheFirstMomentOfTheCount) {
    EXPECT_EQ(NsOfDayFromTicks(0), 0);
    for (uint32_t t : {1u, 18u, 65543u, 0x0F1234u, pc::bios::TicksPerDay - 1}) {
        const int64_t ns = NsOfDayFromTicks(t);
        EXPECT_EQ(TicksFromNsOfDay(ns), t) << t;
        EXPECT_EQ(TicksFromNsOfDay(ns - 1), t - 1) << t;
    }
    // A day's count or more wraps, as the BIOS takes a count modulo a day.
    EXPECT_EQ(NsOfDayFromTicks(pc::bios::TicksPerDay), 0);
    EXPECT_EQ(NsOfDayFromTicks(pc::bios::TicksPerDay + 18), NsOfDayFromTicks(18));
}

TEST(HostMidnights, CountedOnceBetweenReadings) {
    TMidnightCounter m;
    EXPECT_EQ(m.Take(7000), 0);  // the first reading has nothing before it
    EXPECT_EQ(m.Take(7000), 0);
    EXPECT_EQ(m.Take(7001), 1);
    EXPECT_EQ(m.Take(7001), 0);  // taken once
    EXPECT_EQ(m.Take(7004), 3);
    EXPECT_EQ(m.Take(7000), 0);  // a clock put back passes no midnight
    EXPECT_EQ(m.Take(7001), 1);
    EXPECT_EQ(m.Take(7001 + 300), 0xFF);
    m.Rebase(9000);
    EXPECT_EQ(m.Take(9000), 0);
}
