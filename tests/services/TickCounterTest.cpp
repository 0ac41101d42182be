/*
 * Checks the counter that turns BIOS tick readings into a running tally of real time. A test
 * queues a reading, calls Start or Update, and looks at the tally and the last reading kept.
 * Update adds the distance from the previous reading only when told to accumulate; otherwise it
 * just moves the base, which is how a jump of the BIOS count is kept out. Days, TimeOfDay and
 * WriteBack then work from the tally alone.
 */
#include <gtest/gtest.h>

#include "RecordingMachine.h"
#include "services/TickCounter.h"

using namespace services;

namespace {

using R = TRecordingMachine;
using TStrings = std::vector<std::string>;
constexpr uint32_t Day = TTickCounter::TicksPerDay;

// What INT 1Ah 00h answers: the count in CX:DX, the midnights in AL.
pc::TRegisters Reading(uint32_t count, uint8_t midnights = 0) {
    return R::Reg(midnights, 0, uint16_t(count >> 16), uint16_t(count));
}

class TickCounterTest : public ::testing::Test {
protected:
    R M;
    // The counter is built on M, so M has to be declared before it.
    TTickCounter Counter{M};

    // Queues one reading and has Update consume it, handing back what Update returns. Passing
    // false sets the base for the next step without touching the tally.
    uint8_t Read(bool accumulate, uint32_t count, uint8_t midnights = 0) {
        M.Replies.push_back(Reading(count, midnights));
        return Counter.Update(accumulate);
    }
};

TEST_F(TickCounterTest, ConstructionTakesNoReading) {
    EXPECT_TRUE(M.Log.empty());
    EXPECT_EQ(Counter.Accumulated, 0);
    EXPECT_EQ(Counter.LastCount, 0u);
    EXPECT_EQ(Counter.LastLow, 0u);
    EXPECT_EQ(Counter.MidnightsTaken, 0u);
}

TEST_F(TickCounterTest, UpdateReadsTheCountAndRecordsIt) {
    Counter.Accumulated = 777;
    Read(false, 0x000F1234, 1);
    EXPECT_EQ(M.Trace(), (TStrings{"int 1A AX=0000 BX=0000 CX=0000 DX=0000 CF=0"}));
    EXPECT_EQ(Counter.LastCount, 0x000F1234u);
    EXPECT_EQ(Counter.LastLow, 0x1234u);
    EXPECT_EQ(Counter.MidnightsTaken, 1u);
    EXPECT_EQ(Counter.Accumulated, 777);  // not accumulating
}

TEST_F(TickCounterTest, StepIsTheTrueElapsedTicksModuloADay) {
    // A count below the previous one means the day restarted, so a day is added: from 0x1800A0 to
    // 0x10 the step is 0x10 - 0x1800A0 + 0x1800B0 = 0x20. A count that is one lower therefore
    // reads as a day less a tick, never as a negative step.
    const struct { const char* Name; uint32_t From, To; int32_t Step; } cases[] = {
        {"one second", 0x00001234, 0x00001246, 18},
        {"low byte wraps", 0x000000F0, 0x00000110, 0x20},
        {"pause of 300 ticks", 0x00050000, 0x00050000 + 300, 300},
        {"pause of 20 s", 0x000A0000, 0x000A0000 + 364, 364},
        {"no tick passed", 0x000A0000, 0x000A0000, 0},
        {"midnight restart", 0x001800A0, 0x00000010, 0x20},
        {"last tick of the day", 0x001800AF, 0x00000000, 1},
        {"pause of a day less a tick", 0x00001000, 0x00000FFF, int32_t(Day - 1)},
    };
    for (const auto& c : cases) {
        Read(false, c.From);
        // Set after the base reading, so the tally differs from 1000 only by the step under test.
        Counter.Accumulated = 1000;
        Read(true, c.To);
        EXPECT_EQ(Counter.Accumulated, 1000 + c.Step) << c.Name;
        EXPECT_EQ(Counter.LastCount, c.To) << c.Name;
    }
}

// A stop of more than a day: the count alone gives the time of day, the midnights in AL the days.
TEST_F(TickCounterTest, MidnightsInTheReadAddWholeDays) {
    constexpr uint32_t Hour = 65543;  // ticks in an hour, rounded
    // The step is To - From plus a day for each midnight in AL. In the 23 h row the count went
    // down but AL is already 1, so no second day may be added: 19 h - 20 h + 24 h. Only when AL is
    // 0 and the count went down is one day supplied, as in the last row, 1 h - 23 h + 24 h.
    const struct { const char* Name; uint32_t From, To; uint8_t Midnights; int64_t Step; } cases[] = {
        {"23 h across one midnight", 20 * Hour, 19 * Hour, 1, int64_t(Day) - Hour},
        {"25 h", 20 * Hour, 21 * Hour, 1, int64_t(Day) + Hour},
        {"49 h", 20 * Hour, 21 * Hour, 2, 2 * int64_t(Day) + Hour},
        {"10 days to the tick", 5 * Hour, 5 * Hour, 10, 10 * int64_t(Day)},
        {"a midnight another reader took", 23 * Hour, Hour, 0, int64_t(Day) - 22 * int64_t(Hour)},
    };
    for (const auto& c : cases) {
        Read(false, c.From);
        Counter.Accumulated = 1000;
        EXPECT_EQ(Read(true, c.To, c.Midnights), c.Midnights) << c.Name << ": Update hands back AL";
        EXPECT_EQ(Counter.Accumulated, 1000 + c.Step) << c.Name;
    }
}

TEST_F(TickCounterTest, MidnightsTakenIsTheLatestReadsAl) {
    // The closing 0 after 3 shows that the field is replaced by each read, not summed; a caller
    // that needs the total must add it up.
    for (uint8_t al : {0, 1, 3, 0}) {
        Read(true, 0x100, al);
        EXPECT_EQ(Counter.MidnightsTaken, al);
    }
}

TEST_F(TickCounterTest, StartOverwritesWhateverWasAccumulated) {
    Read(true, 0x00000500);
    // Neither this value nor the earlier base of 0x500 may show in the result: Start takes the new
    // reading itself as the tally.
    Counter.Accumulated = -5;
    M.Replies.push_back(Reading(0x000F1234));
    Counter.Start();
    EXPECT_EQ(Counter.Accumulated, 0x000F1234);
    EXPECT_EQ(Counter.LastCount, 0x000F1234u);
    EXPECT_EQ(M.Interrupts().size(), 2u);
}

TEST_F(TickCounterTest, DaysAndTimeOfDaySplitTheTally) {
    // A tally of -1 still reports day 0, while its time of day wraps to the last tick.
    const struct { int32_t Accumulated; uint32_t Days, TimeOfDay; } cases[] = {
        {0, 0, 0},
        {0x000F1234, 0, 0x000F1234},
        {int32_t(Day - 1), 0, Day - 1},
        {int32_t(Day), 1, 0},
        {int32_t(2 * Day + 5), 2, 5},
        {-1, 0, Day - 1},
    };
    for (const auto& c : cases) {
        Counter.Accumulated = c.Accumulated;
        EXPECT_EQ(Counter.Days(), c.Days) << c.Accumulated;
        EXPECT_EQ(Counter.TimeOfDay(), c.TimeOfDay) << c.Accumulated;
    }
}

TEST_F(TickCounterTest, WriteBackSetsTheTimeOfDayOnlyAndKeepsTheTally) {
    // The day part is left out of the call: a tally of Day + 0x10 sends only 0x10. The last row
    // splits 0x1800AF into CX=0018 and DX=00AF.
    const struct { int32_t Accumulated; const char* Sent; } cases[] = {
        {0x000F1234, "int 1A AX=0100 BX=0000 CX=000F DX=1234 CF=0"},
        {int32_t(Day + 0x10), "int 1A AX=0100 BX=0000 CX=0000 DX=0010 CF=0"},
        {int32_t(Day - 1), "int 1A AX=0100 BX=0000 CX=0018 DX=00AF CF=0"},
    };
    for (const auto& c : cases) {
        M.Log.clear();
        Counter.Accumulated = c.Accumulated;
        Counter.WriteBack();
        EXPECT_EQ(M.Trace(), (TStrings{c.Sent}));
        EXPECT_EQ(Counter.Accumulated, c.Accumulated);
    }
}

// A simulation as the window drives it: Start, a jump of the count when the DOS time is set,
// the re-basing read, then once-a-second reads across the real midnight.
TEST_F(TickCounterTest, SimulationAcrossMidnightKeepsRealTimeAndCountsTheDay) {
    // Forty ticks before the real midnight. The five steps of 18 add 90, so the tally ends at Day
    // + 50: one day and 50 ticks.
    const uint32_t start = Day - 40;
    M.Replies.push_back(Reading(start));
    Counter.Start();
    // Without accumulation this read only moves the base, so the jump from the starting count to
    // this one does not enter the tally.
    Read(false, 0x0017FF4C);  // the count after setting the DOS time to 23:59:50
    // After 90 ticks this count is still 266 short of its own midnight, so the day found below can
    // only come from the tally.
    uint32_t simulated = 0x0017FF4C;
    for (int second = 0; second < 5; ++second) {
        simulated += 18;
        Read(true, simulated);
    }
    EXPECT_EQ(Counter.Accumulated, int32_t(start + 90));
    EXPECT_EQ(Counter.Days(), 1u);
    EXPECT_EQ(Counter.TimeOfDay(), start + 90 - Day);
    // Leaves WriteBack's call as the first interrupt in the log, which is the one read by at(0).
    M.Log.clear();
    Counter.WriteBack();
    EXPECT_EQ(M.Interrupts().at(0).In.DX, uint16_t(start + 90 - Day));
    EXPECT_EQ(M.Interrupts().at(0).In.CX, 0);
}

} // namespace
