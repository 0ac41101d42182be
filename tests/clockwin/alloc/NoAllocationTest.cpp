// A full refresh allocates nothing: every operator new in this program is counted.

#include "AllocationCounter.h"
#include "../ClockFixture.h"
#include "services/TickCounter.h"


class NoAllocation : public ClockFixture {};

TEST_F(NoAllocation, FullRefreshWithAndWithoutTheBios) {
    for (bool readBios : {false, true}) {
        for (bool correction : {false, true}) {
            Boot({2026, 12, 22, 12, 0, 0});
            Trace->Logging = false;
            SetOption(1, readBios);
            SetOption(0, correction);
            NextRefresh();
            NextRefresh();
            const uint16_t before = LastDosSecond();
            Clock.Advance(Second);
            const uint64_t count = AllocationCount();
            App->Idle();
            const uint64_t used = AllocationCount() - count;
            ASSERT_NE(LastDosSecond(), before) << "the idle call did make a full refresh";
            EXPECT_EQ(used, 0u) << "Read Bios " << readBios << ", correction " << correction;
        }
    }
}

TEST_F(NoAllocation, RefreshDuringASimulationAndThroughMidnight) {
    Boot({2026, 12, 22, 12, 0, 0});
    Trace->Logging = false;
    SetOption(1, true);
    SetOption(2, true);
    SelectSecondsOut(6);
    NextRefresh();
    Command(cmSimulate);
    NextRefresh();
    uint64_t used = 0;
    for (int i = 0; i < 6; ++i) {
        Clock.Advance(Second);
        const uint64_t count = AllocationCount();
        App->Idle();
        used += AllocationCount() - count;
    }
    EXPECT_TRUE(S().IsSimulating());
    EXPECT_EQ(used, 0u);
}

TEST_F(NoAllocation, RefreshThatMovesTheClocksToTheSystemsTime) {
    for (bool simulating : {false, true}) {
        Boot({2026, 12, 22, 12, 0, 0});
        Trace->Logging = false;
        SetOption(1, true);
        NextRefresh();
        if (simulating) Command(cmSimulate);
        NextRefresh();
        NextRefresh();
        const int64_t before = S().Ticks().Accumulated;
        Clock.Advance(Second / 2);
        StepSystemClock(3600 * Second);
        const uint64_t count = AllocationCount();
        App->Idle();
        const uint64_t used = AllocationCount() - count;
        EXPECT_EQ(Shown(RowDos, ColHour), "13") << "the idle call did move the clocks";
        if (simulating) {
            EXPECT_GT(S().Ticks().Accumulated - before, 65'000) << "and the counter took the hour";
        }
        EXPECT_EQ(used, 0u) << "simulating " << simulating;
    }
}
