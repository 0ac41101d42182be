// The wait for the next DOS second from the BIOS's tick count, by DOS's own arithmetic.

#include <gtest/gtest.h>

#include "app/dos/DosUpkeep.h"
#include "machine/seam/PcConstants.h"

namespace {
uint32_t DosSecond(uint32_t count) { return pc::dos::HundredthsFromTicks(count % pc::bios::TicksPerDay) / 100; }
// The screen back end's wait: milliseconds as ticks, rounded up.
uint32_t TicksOfMs(int ms) {
    return uint32_t((uint64_t(ms) * pc::bios::TimerHz + pc::bios::TimerDivisor * 1000 - 1) / (pc::bios::TimerDivisor * 1000));
}
} // namespace

TEST(DosUpkeep, TheNextSecondStartsAtTheTickFound) {
    // Every count of a few minutes from midnight, some around noon and the day's last ones.
    std::vector<uint32_t> counts;
    for (uint32_t c = 0; c < 5000; ++c) counts.push_back(c);
    for (uint32_t c = 786000; c < 787000; ++c) counts.push_back(c);
    for (uint32_t c = pc::bios::TicksPerDay - 2000; c < pc::bios::TicksPerDay; ++c) counts.push_back(c);
    for (uint32_t count : counts) {
        const uint32_t n = pc::dos::TicksToNextSecond(count);
        ASSERT_GE(n, 1u) << count;
        ASSERT_LE(n, 19u) << count;
        const uint32_t next = count + n;
        if (next == pc::bios::TicksPerDay) {
            ASSERT_EQ(DosSecond(count), 86399u) << "only the day's last second ends at midnight";
        } else {
            ASSERT_EQ(DosSecond(next), DosSecond(count) + 1) << count;
            ASSERT_EQ(DosSecond(next - 1), DosSecond(count)) << count;
        }
    }
}

TEST(DosUpkeep, TheWaitIsThoseTicksToTheBackEnd) {
    for (uint32_t count = 0; count < 3000; ++count) {
        const uint16_t shown = uint16_t(DosSecond(count) % 60);
        const int ms = app::MsUntilNextDosSecond(count, shown);
        ASSERT_EQ(TicksOfMs(ms), pc::dos::TicksToNextSecond(count)) << count;
    }
}

TEST(DosUpkeep, ASecondNotYetShownIsWaitedForTickByTick) {
    // The count is in second 1, the window still shows second 0 (DOS turns a tick later).
    const uint32_t count = uint32_t(pc::dos::FirstTicksReaching(100));
    EXPECT_EQ(TicksOfMs(app::MsUntilNextDosSecond(count, 0)), 1u);
    EXPECT_EQ(TicksOfMs(app::MsUntilNextDosSecond(count, 1)), pc::dos::TicksToNextSecond(count));
    // Before the first refresh nothing is shown: the rule's own turn.
    EXPECT_EQ(TicksOfMs(app::MsUntilNextDosSecond(count, 0xFFFF)), pc::dos::TicksToNextSecond(count));
}
