// The event loop's sleep ends exactly when the DOS second moves: never before it (a wake with
// nothing to show), never a millisecond after the millisecond it is due in.

#include "ClockFixture.h"
#include "app/emulated/EmulatedPcUpkeep.h"

class MachineUpkeep : public ClockFixture {};

TEST_F(MachineUpkeep, EachWaitEndsAtTheNextChangeOfTheDosSecond) {
    Boot({2026, 12, 22, 23, 59, 40});   // across midnight, where the tick count restarts
    constexpr int64_t Ms = 1'000'000;
    int shortWaits = 0, longWaits = 0;
    for (int i = 0; i < 40; ++i) {
        const int wait = Upkeep->MsUntilNextDosSecond();
        ASSERT_GT(wait, 0) << "wake " << i;
        ASSERT_LE(wait, 1044) << "wake " << i;
        const uint8_t before = DosTimeNow().Second;
        Clock.Advance(int64_t(wait - 1) * Ms);
        EXPECT_EQ(DosTimeNow().Second, before) << "wake " << i << ": the second moved before the wait ended";
        Clock.Advance(Ms);
        EXPECT_NE(DosTimeNow().Second, before) << "wake " << i << ": woke with nothing new to show";
        (wait < 1000 ? shortWaits : longWaits)++;
    }
    // 18- and 19-tick seconds both came, so neither length was clipped.
    EXPECT_GT(shortWaits, 0);
    EXPECT_GT(longWaits, 0);
}

// While help is open nothing is refreshed, so the loop waits for input alone; a simulation
// still has its tick counter fed each second.
TEST_F(MachineUpkeep, HelpOpenWaitsForInputAloneUnlessSimulating) {
    Boot({2026, 12, 22, 12, 0, 0});
    NextRefresh();
    ASSERT_GE(App->IdleTimeoutMs(), 0);
    App->HelpInUse = true;
    EXPECT_EQ(App->IdleTimeoutMs(), -1);
    App->HelpInUse = false;
    Command(clockwin::cmSimulate);
    NextRefresh();
    ASSERT_TRUE(S().IsSimulating());
    App->HelpInUse = true;
    EXPECT_GE(App->IdleTimeoutMs(), 0);
    App->HelpInUse = false;
}
