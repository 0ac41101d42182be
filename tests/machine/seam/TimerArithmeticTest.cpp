// The timer's tick arithmetic in 64 bits against the same sums worked in 128 bits (which only this
// test's build has): equal everywhere callers reach, the ends of int64_t included.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "machine/emulated/TimerTick.h"
#include "machine/seam/PcArithmetic.h"

using namespace pc;

namespace {

using Wide = __int128;
constexpr int64_t Max = std::numeric_limits<int64_t>::max(), Min = std::numeric_limits<int64_t>::min();
constexpr Wide TickNs = Wide(bios::TimerDivisor) * NsPerSecond; // one tick is this / TimerHz ns

Wide WideFloorDiv(Wide A, Wide B) { return A / B - ((A % B != 0 && (A < 0) != (B < 0)) ? 1 : 0); }
Wide WideTicksIn(Wide Ns) { return WideFloorDiv(Ns * bios::TimerHz, TickNs); }
Wide WideFirstNsOfTicks(Wide Ticks) { return -WideFloorDiv(-Ticks * TickNs, bios::TimerHz); }
Wide Join(TSecondsNs T) { return Wide(T.Seconds) * NsPerSecond + T.Ns; }

// The plain product Ns * TimerHz passes int64_t from here: about 2.1 hours.
constexpr int64_t ProductLimitNs = Max / bios::TimerHz;

// Values over the whole of int64_t, spread by a fixed generator, and the edges.
std::vector<int64_t> Samples() {
    std::vector<int64_t> out = {0, 1, -1, 2, -2, NsPerSecond - 1, NsPerSecond, -NsPerSecond, 54'925'000, 54'926'000,
                                ProductLimitNs, ProductLimitNs + 1, -ProductLimitNs - 1, 86'400 * NsPerSecond,
                                Max, Max - 1, Min, Min + 1};
    uint64_t x = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 4000; ++i) {
        x = x * 6364136223846793005u + 1442695040888963407u;
        // Every size of value, not only the huge ones a uniform draw gives.
        out.push_back(int64_t(x) >> (i % 64));
    }
    return out;
}

TEST(TimerArithmetic, TicksInMatchesWideArithmeticOverAllNanoseconds) {
    for (int64_t ns : Samples()) EXPECT_EQ(Wide(bios::TicksIn(ns)), WideTicksIn(ns)) << ns;
}

TEST(TimerArithmetic, TicksInPastTheProductLimit) {
    // Just past 2.1 hours, where ns * TimerHz no longer fits: 140737 ticks either side of it.
    EXPECT_EQ(bios::TicksIn(ProductLimitNs), 140'737);
    EXPECT_EQ(bios::TicksIn(ProductLimitNs + 1), 140'737);
    EXPECT_EQ(bios::TicksIn(Max), 167'925'437'830);
    EXPECT_EQ(bios::TicksIn(Min), -167'925'437'831);
}

TEST(TimerArithmetic, TicksInSecondsBeyondNanoseconds) {
    // Times past int64_t's nanoseconds, as the emulated timer's moves reach, up to the last
    // seconds taken.
    const int64_t lastNs = NsPerSecond - 1;
    const struct {
        int64_t Seconds, Ns;
    } cases[] = {{Max / NsPerSecond * 3, 0},   {Min / NsPerSecond * 3, lastNs},
                 {bios::MostSecondsForTicks, lastNs}, {-bios::MostSecondsForTicks, 0},
                 {-bios::MostSecondsForTicks, lastNs}, {-1, lastNs}, {-1, 0}, {0, lastNs}};
    for (const auto& c : cases)
        EXPECT_EQ(Wide(bios::TicksIn(TSecondsNs{c.Seconds, c.Ns})), WideTicksIn(Wide(c.Seconds) * NsPerSecond + c.Ns))
            << c.Seconds << " s " << c.Ns << " ns";
}

TEST(TimerArithmetic, FirstTimeOfTicksMatchesWideArithmeticOverAllCounts) {
    for (int64_t ticks : Samples()) {
        const TSecondsNs first = bios::FirstTimeOfTicks(ticks);
        EXPECT_GE(first.Ns, 0) << ticks;
        EXPECT_LT(first.Ns, NsPerSecond) << ticks;
        EXPECT_EQ(Join(first), WideFirstNsOfTicks(ticks)) << ticks;
    }
}

TEST(TimerArithmetic, FirstNsOfTicksIsWhereTheCountTurns) {
    // The ends of where the first nanosecond fits in int64_t, and counts a day holds.
    const int64_t counts[] = {0, 1, -1, 18, bios::TicksPerDay, -int64_t(bios::TicksPerDay),
                              bios::TicksIn(Max), bios::TicksIn(Min) + 1};
    for (int64_t ticks : counts) {
        const int64_t ns = bios::FirstNsOfTicks(ticks);
        EXPECT_EQ(Wide(ns), WideFirstNsOfTicks(ticks)) << ticks;
        EXPECT_EQ(bios::TicksIn(ns), ticks) << ticks;
        EXPECT_EQ(bios::TicksIn(ns - 1), ticks - 1) << ticks;
    }
}

TEST(TimerArithmetic, SplitAndJoinNanoseconds) {
    for (int64_t ns : Samples()) {
        const TSecondsNs t = SplitNs(ns);
        EXPECT_EQ(Wide(t.Seconds), WideFloorDiv(ns, NsPerSecond)) << ns;
        EXPECT_EQ(Join(t), Wide(ns)) << ns;
        EXPECT_EQ(JoinNs(t), ns) << ns;
    }
}

TEST(FloorMod, TakesTheDivisorsSignAndNeverOverflows) {
    const struct {
        int64_t A, B, R;
    } cases[] = {{7, 2, 1}, {-7, 2, 1}, {-8, 2, 0}, {7, -2, -1}, {-1, NsPerSecond, NsPerSecond - 1},
                 {Min, NsPerSecond, 145'224'192}, {Max, NsPerSecond, 854'775'807}};
    for (const auto& c : cases) {
        EXPECT_EQ(FloorMod(c.A, c.B), c.R) << c.A << " mod " << c.B;
        EXPECT_EQ(Wide(FloorDiv(c.A, c.B)) * c.B + FloorMod(c.A, c.B), Wide(c.A)) << c.A << " mod " << c.B;
    }
}

// The emulated timer's own times pass int64_t's nanoseconds: a run from the earliest instant to
// the latest, and a move on top of it.
TEST(TimerTickPastNanoseconds, CountsARunLongerThanInt64) {
    TTimerTick timer(Min, 0);
    const Wide ticks = WideTicksIn(Wide(Max) - Min);
    EXPECT_EQ(timer.Count(Max), uint32_t(ticks % bios::TicksPerDay));
    EXPECT_EQ(timer.TakeMidnights(Max), uint64_t(ticks / bios::TicksPerDay));
    // The next tick lies past the latest instant: the answer stops there.
    EXPECT_EQ(timer.InstantOfTicksAhead(Max, 1), Max);

    // The days a read cannot report, past the 255 it can: the count's own and the move's.
    const Wide moved = WideTicksIn(Wide(Max) - Min + Max);
    EXPECT_EQ(timer.Move(Max, Max), int64_t((ticks % bios::TicksPerDay + moved - ticks) / bios::TicksPerDay) - 0xFF);
    EXPECT_EQ(timer.Count(Max), uint32_t(moved % bios::TicksPerDay));
}

TEST(TimerTickPastNanoseconds, FindsATickBeyondInt64) {
    // Moved on by the most there is, the next tick's instant from power-on passes int64_t; from
    // the source's time it is a few milliseconds ahead.
    TTimerTick timer(0, 0);
    timer.Move(0, Max);
    const Wide next = WideFirstNsOfTicks(WideTicksIn(Max) + 1);
    ASSERT_GT(next, Wide(Max));
    EXPECT_EQ(Wide(timer.InstantOfTicksAhead(0, 1)), next - Max);
}

} // namespace
