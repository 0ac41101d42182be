// The window's side of a simulation: the button that takes turns, the rows it shows, help open
// during it, and a signal that ends it.

#include "ClockFixture.h"

#include "services/RtcClock.h"
#include "tv/core/Button.h"

class Simulation : public ClockFixture {
protected:
    void Start(int test, int secondsItem, bool changeDos) {
        SelectTest(test);
        SelectSecondsOut(secondsItem);
        SetOption(OptionChangeDosDate, changeDos);
        NextRefresh();  // the refresh copies "Change DOS date" for the next start
        Command(cmSimulate);
        NextRefresh();
    }
};

TEST_F(Simulation, TheWindowShowsTheEveAndTheRestoreButton) {
    Boot({2026, 12, 22, 12, 0, 0});
    Start(1, 5, false);  // 2000 leap year, 5 seconds out
    ASSERT_TRUE(S().IsSimulating());
    EXPECT_EQ(Shown(RowRtc, ColDay), "28");
    EXPECT_EQ(Shown(RowRtc, ColMonth), "02");
    EXPECT_EQ(Shown(RowRtc, ColYear), "2000");
    EXPECT_EQ(Shown(RowRtc, ColHour), "23");
    EXPECT_EQ(Shown(RowRtc, ColMinute), "59");
    EXPECT_EQ(Shown(RowRtc, ColSecond), "55");
    EXPECT_EQ(Shown(RowDos, ColHour), "12") << "the DOS clock was left alone";
    ASSERT_NE(ButtonIn("~R~estore"), nullptr);
    EXPECT_EQ(ButtonIn("~S~imulate"), nullptr);
    EXPECT_EQ(W->Subviews().back(), ButtonIn("~R~estore")) << "in front of every other view";
}

// Every test, with and without the DOS clock: the window shows the eve's time on the chip's row and
// puts Restore in Simulate's place.
TEST_F(Simulation, EveryStartShowsTheEveAndTheRestoreButton) {
    const char* secondsShown[7] = {"00", "30", "40", "50", "52", "55", "57"};  // 60, 30 ... 3 out
    for (int test = 0; test < 7; ++test) {
        for (bool changeDos : {false, true}) {
            SCOPED_TRACE(testing::Message() << "test " << test << (changeDos ? ", DOS too" : ", chip only"));
            Boot({2026, 12, 22, 12, 0, 0});
            const int item = (test + (changeDos ? 3 : 0)) % 7;
            Start(test, item, changeDos);
            ASSERT_TRUE(S().IsSimulating());
            EXPECT_EQ(Shown(RowRtc, ColHour), "23");
            EXPECT_EQ(Shown(RowRtc, ColMinute), "59");
            EXPECT_EQ(Shown(RowRtc, ColSecond), secondsShown[item]);
            EXPECT_NE(ButtonIn("~R~estore"), nullptr);
            EXPECT_EQ(ButtonIn("~S~imulate"), nullptr);
        }
    }
}

TEST_F(Simulation, ButtonsFollowTheStateTable) {
    struct {
        const char* name;
        bool simulatingBefore, simulate, restore;
        bool restoreButtonIn;
    } cases[] = {
        {"idle + simulate", false, true, false, true},
        {"idle + restore", false, false, true, false},
        {"simulating + simulate", true, true, false, true},
        {"simulating + restore", true, false, true, false},
        {"idle + both", false, true, true, false},
    };
    for (const auto& c : cases) {
        Boot({2026, 12, 22, 12, 0, 0});
        if (c.simulatingBefore) Start(0, 3, false);
        ASSERT_EQ(S().IsSimulating(), c.simulatingBefore);
        NextRefresh();
        if (c.simulate) Command(cmSimulate);
        if (c.restore) Command(cmRestore);
        NextRefresh();
        EXPECT_EQ(ButtonIn("~R~estore") != nullptr, c.restoreButtonIn) << c.name;
        EXPECT_EQ(ButtonIn("~S~imulate") != nullptr, !c.restoreButtonIn) << c.name;
    }
}

TEST_F(Simulation, DosDatePassesTheSimulatedMidnightWhileHelpIsOpen) {
    // While help is open the tool keeps reading the tick count; those reads take the midnight
    // the BIOS counted, and it must still reach the DOS date.
    Boot({2026, 12, 22, 12, 0, 0});
    Start(0, 6, true);
    App->HelpInUse = true;
    for (int i = 0; i < 10; ++i) {
        Pause(Second);
        App->Idle();
    }
    App->HelpInUse = false;
    EXPECT_EQ(DosDateNow(), (TDateRec{2000, 1, 1}));
}

TEST_F(Simulation, SignalDuringASimulationRestoresAsAQuitDoes) {
    Boot({2026, 12, 22, 12, 0, 0});
    Start(2, 3, true);
    RunSeconds(4);
    App->SignalTerminate();
    EXPECT_TRUE(App->Closing);
    EXPECT_FALSE(S().IsSimulating());
    EXPECT_TRUE(App->Quitting());
    EXPECT_EQ(DosDateNow(), (TDateRec{2026, 12, 22}));
    EXPECT_EQ(RtcDate(), (TDateRec{2026, 12, 22}));
    EXPECT_NE(ButtonIn("~S~imulate"), nullptr);
}
