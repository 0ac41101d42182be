// A full refresh allocates nothing: every operator new in this program is counted.

#include "AllocationCounter.h"
#include "../ClockFixture.h"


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
            const uint16_t before = W->LastSecond;
            Clock.Advance(Second);
            const uint64_t count = AllocationCount();
            App->Idle();
            const uint64_t used = AllocationCount() - count;
            ASSERT_NE(W->LastSecond, before) << "the idle call did make a full refresh";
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
    EXPECT_TRUE(W->Simulating);
    EXPECT_EQ(used, 0u);
}
