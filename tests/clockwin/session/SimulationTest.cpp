// Starting and ending a simulation: the state table, what each clock is set to, and the
// restore of the real date and time after long pauses and real midnights.

#include "SessionFixture.h"

#include <cmath>

namespace {
using Log = std::vector<std::string>;
bool Has(const Log& log, const std::string& call) { return std::find(log.begin(), log.end(), call) != log.end(); }
// The second of the day, 0 to 86399: 12:00:07 is 43207.
int64_t Seconds(const TTimeRec& t) { return t.Hour * 3600 + t.Minute * 60 + t.Second; }
} // namespace

// There is no common SetUp(): each test boots for itself, and the table tests boot again for each
// case, so no case starts with the simulation or the choices of the one before.
class Simulation : public SessionFixture {};

TEST_F(Simulation, EachTestSetsTheEveOfItsDate) {
    // The eve is the day whose midnight is to be watched: 28 February in the leap years 2000 and
    // 2004, where the 29th must follow, and 31 December for the others.
    const TDateRec eves[7] = {{1999, 12, 31}, {2000, 2, 28}, {2000, 12, 31}, {2001, 12, 31},
                              {2002, 12, 31}, {2003, 12, 31}, {2004, 2, 28}};
    const int secondsOut[7] = {60, 30, 20, 10, 8, 5, 3};
    for (int test = 0; test < 7; ++test) {
        for (bool changeDos : {false, true}) {
            Boot({2026, 12, 22, 12, 0, 0});
            // Shifting by 3 pairs each test with two different distances, and the seven tests go
            // through all seven items once for each setting. Test 5 with the DOS date changed
            // gives 8 % 7 = 1, so 30 seconds out.
            int item = (test + (changeDos ? 3 : 0)) % 7;
            Start(test, item, changeDos);
            ASSERT_TRUE(S->IsSimulating());
            EXPECT_EQ(S->Test(), test);
            // Item 0 is 60 seconds out, which gives second 0, that is 23:59:00.
            EXPECT_EQ(S->SimulatedTime().Second, 60 - secondsOut[item]);
            EXPECT_EQ(RtcDate(), eves[test]) << test;
            // These come from the reading of the very refresh that started the simulation, so the
            // clocks are set before the chip is read.
            EXPECT_EQ(At(RowRtc, ColHour), 23);
            EXPECT_EQ(At(RowRtc, ColMinute), 59);
            EXPECT_EQ(At(RowRtc, ColSecond), 60 - secondsOut[item]);
            if (changeDos) {
                EXPECT_EQ(DosDateNow(), eves[test]);
                // DOS's tick arithmetic reads a time it was just set to a few hundredths short,
                // so its row reaches the whole second a few hundredths later, at the next refresh.
                RunSeconds(0.1);
                EXPECT_EQ(At(RowDos, ColHour), 23);
                EXPECT_EQ(At(RowDos, ColSecond), 60 - secondsOut[item]);
            } else {
                EXPECT_EQ(DosDateNow(), (TDateRec{2026, 12, 22}));
                EXPECT_EQ(At(RowDos, ColHour), 12);
            }
        }
    }
}

TEST_F(Simulation, TheClocksPassMidnightEachByItsOwnLogic) {
    // Only test 0 separates the clocks: DOS counts on to 2000, while the chip turns 99 into 00 and
    // keeps century 19, which reads as 1900.
    struct { int test; TDateRec next; int rtcYear; } cases[] = {
        {0, {2000, 1, 1}, 1900}, {1, {2000, 2, 29}, 2000}, {2, {2001, 1, 1}, 2001},
        {5, {2004, 1, 1}, 2004}, {6, {2004, 2, 29}, 2004}};
    for (const auto& c : cases) {
        Boot({2026, 12, 22, 12, 0, 0});
        Choices.ReadBios = true;
        Start(c.test, 6, true);  // 3 seconds out
        // Half a second beyond the 3 seconds out, so the last full refresh lies after midnight and
        // hour 0 is expected.
        RunSeconds(3.5);
        EXPECT_EQ(RtcYear(), c.rtcYear) << c.test;
        EXPECT_EQ(At(RowBios, ColYear), c.rtcYear) << "the BIOS takes the century byte as it stands";
        EXPECT_EQ(At(RowDos, ColYear), c.next.Year);
        EXPECT_EQ(At(RowDos, ColDay), c.next.Day);
        EXPECT_EQ(At(RowRtc, ColDay), c.next.Day);
        EXPECT_EQ(At(RowDos, ColHour), 0);
        EXPECT_EQ(DosDateNow(), c.next);
    }
}

TEST_F(Simulation, StateTable) {
    // A restore alone does nothing when idle. With both requests pending the clocks are touched
    // and no simulation remains, so the start is carried out first and the restore after it,
    // within one refresh.
    struct {
        const char* name;
        bool simulatingBefore, simulate, restore;
        bool simulatingAfter;
        bool clocksTouched;
    } cases[] = {
        {"idle + simulate", false, true, false, true, true},
        {"idle + restore", false, false, true, false, false},
        {"simulating + simulate", true, true, false, true, false},
        {"simulating + restore", true, false, true, false, true},
        {"idle + both", false, true, true, false, true},
    };
    for (const auto& c : cases) {
        Boot({2026, 12, 22, 12, 0, 0});
        if (c.simulatingBefore) Start(0, 3, false);
        ASSERT_EQ(S->IsSimulating(), c.simulatingBefore);
        const TDateRec saved = S->Saved();
        // One more refresh and an emptied log keep the clock settings made by Start() out of the
        // calls examined below.
        NextRefresh();
        TakeLog();
        if (c.simulate) S->RequestSimulation();
        if (c.restore) S->RequestRestore();
        NextRefresh();
        Log log = TakeLog();
        EXPECT_EQ(S->IsSimulating(), c.simulatingAfter) << c.name;
        // A request is used up by the refresh even where it has no effect, or it would act later,
        // when the state has changed.
        EXPECT_FALSE(S->SimulationPending()) << c.name;
        EXPECT_FALSE(S->RestorePending()) << c.name;
        // Interrupt 1Ah sets the chip's date with function 05h, its time with 03h and the tick
        // count with 01h, so one of them in the log means that the clocks were set.
        EXPECT_EQ(Has(log, "int1A.05") || Has(log, "int1A.03") || Has(log, "int1A.01"), c.clocksTouched) << c.name;
        // A second start must not save again, because the date it would find is the simulated one.
        if (c.simulatingBefore && c.simulatingAfter) {
            EXPECT_EQ(S->Saved(), saved) << c.name;
        }
    }
}

TEST_F(Simulation, RestoreGivesBackTheRealTime) {
    struct {
        const char* name;
        pc::TCivilTime boot;
        int test, secondsItem;
        bool changeDos;
        double runBefore, pauseInHelp, runAfter;  // seconds
        bool idleDuringHelp;
        TDateRec realDate;       // after the restore
        // Starting and restoring take about 2 seconds on top of the listed durations, so a run of
        // 5 from noon gives 12 * 3600 + 7.
        int64_t realSecondOfDay; // boot time of day + everything that passed
    } cases[] = {
        {"short", {2026, 12, 22, 12, 0, 0}, 0, 6, true, 5, 0, 0, false, {2026, 12, 22}, 12 * 3600 + 7},
        {"help pause 20 s", {2026, 12, 22, 12, 0, 0}, 0, 0, true, 3, 20, 2, false, {2026, 12, 22}, 12 * 3600 + 27},
        {"help pause 5 min across the simulated midnight", {2026, 12, 22, 12, 0, 0}, 0, 6, true, 1, 300, 2, false,
         {2026, 12, 22}, 12 * 3600 + 305},
        {"help pause 3 h", {2026, 12, 22, 8, 0, 0}, 3, 2, false, 2, 3 * 3600, 2, false, {2026, 12, 22},
         8 * 3600 + 3 * 3600 + 6},
        {"real midnight passed", {2026, 12, 31, 23, 59, 40}, 1, 0, true, 40, 0, 0, false, {2027, 1, 1}, 22},
        {"real midnight in a help pause", {2026, 2, 28, 23, 0, 0}, 6, 5, true, 2, 2 * 3600, 2, false,
         {2026, 3, 1}, 3600 + 6},
        {"help open 30 h", {2026, 12, 22, 12, 0, 0}, 0, 3, true, 2, 30 * 3600, 2, true, {2026, 12, 23}, 18 * 3600 + 6},
    };
    for (const auto& c : cases) {
        Boot(c.boot);
        Start(c.test, c.secondsItem, c.changeDos);
        ASSERT_TRUE(S->IsSimulating()) << c.name;
        RunSeconds(c.runBefore);
        // While help is open the refresh pauses; the program may still feed the counter.
        if (c.pauseInHelp > 0) {
            if (c.idleDuringHelp) {
                // The 30 hours are fed in 10,800 steps of 10 seconds, so the counter follows the
                // tick count through its daily return to zero in small pieces.
                for (double left = c.pauseInHelp; left > 0; left -= 10) {
                    Pause(10 * Second);
                    S->FeedTickCounter();
                }
            } else {
                // Here the whole pause is a single jump, and the next refresh has to account for
                // all of it.
                Pause(int64_t(c.pauseInHelp * double(Second)));
            }
        }
        RunSeconds(c.runAfter);
        S->RequestRestore();
        NextRefresh();
        ASSERT_FALSE(S->IsSimulating()) << c.name;
        // What really passed since power-on, as the virtual clock counts it.
        const int64_t elapsed = (Clock.NowNs() - BootNs) / Second;
        const int64_t bootSecond = c.boot.Hour * 3600 + c.boot.Minute * 60 + c.boot.Second;
        // Boot at 23:59:40 is second 86380; 42 seconds later is 86422, which wraps to 22.
        const int64_t real = (bootSecond + elapsed) % 86400;
        EXPECT_EQ(DosDateNow(), c.realDate) << c.name;
        EXPECT_EQ(RtcDate(), c.realDate) << c.name;
        // The difference is not wrapped at midnight, so a new case has to end more than a second
        // away from it: 86399 against 0 would fail.
        EXPECT_NEAR(double(Seconds(DosTimeNow())), double(real), 1.0) << c.name;
        EXPECT_NEAR(double(Seconds(RtcTime())), double(real), 1.0) << c.name;
        // Compares the table with the virtual clock, so that a wrong figure in a case shows up as
        // the case's own error.
        EXPECT_NEAR(double(real), double(c.realSecondOfDay), 3.0) << c.name << ": the case's own arithmetic";
    }
}

// The process stopped (a suspend, SIGSTOP) with nothing running at all: no idle call, no help.
TEST_F(Simulation, RestoreAfterALongStopGivesTheRealDateAndTime) {
    constexpr int64_t Hour = 3600;
    // Counted from noon, 23 and 25 hours both end on the 23rd, at 11:00 and 13:00, one just short
    // of a full day of ticks and the other just past it. The longer stops span several such days
    // without a refresh in between.
    const struct { const char* name; int64_t stop; TDateRec realDate; } cases[] = {
        {"23 h", 23 * Hour, {2026, 12, 23}},
        {"25 h", 25 * Hour, {2026, 12, 23}},
        {"49 h", 49 * Hour, {2026, 12, 24}},
        {"10 days", 240 * Hour, {2027, 1, 1}},
    };
    const pc::TCivilTime boot{2026, 12, 22, 12, 0, 0};
    for (const auto& c : cases) {
        for (bool changeDos : {false, true}) {
            Boot(boot);
            Start(0, 6, changeDos);
            RunSeconds(1);
            // The simulation stands about 2 seconds before its midnight here, so the simulated
            // midnight passes during the stop as well as the real ones.
            Pause(c.stop * Second);
            RunSeconds(2);
            S->RequestRestore();
            NextRefresh();
            ASSERT_FALSE(S->IsSimulating()) << c.name;
            // The BIOS's day of 1800B0h ticks is 0.14 s short of 24 h, so the PC's own clock gains
            // that much a day, simulation or not: the real time is the boot plus the elapsed ticks.
            const double biosDay = double(pc::bios::TicksPerDay) * pc::bios::TimerDivisor / pc::bios::TimerHz;
            // Elapsed time is stretched by the ratio of the two day lengths. Over 10 days this
            // adds about 1.4 seconds, more than the tolerance of 1 second below, so the plain
            // elapsed time would not do.
            const double elapsed = double(Clock.NowNs() - BootNs) / double(Second) * 86400.0 / biosDay;
            const double real = std::fmod(double(12 * Hour) + elapsed, 86400.0);
            EXPECT_EQ(DosDateNow(), c.realDate) << c.name << ", Change DOS date " << changeDos;
            EXPECT_EQ(RtcDate(), c.realDate) << c.name << ", Change DOS date " << changeDos;
            EXPECT_NEAR(double(Seconds(DosTimeNow())), real, 1.0) << c.name;
            EXPECT_NEAR(double(Seconds(RtcTime())), real, 1.0) << c.name;
        }
    }
}

TEST_F(Simulation, SecondStartKeepsTheFirstSavedDate) {
    Boot({2026, 12, 22, 12, 0, 0});
    // Item 0 leaves 60 seconds to midnight, so the chip must still show 31 December 1999 after the
    // few seconds run here.
    Start(0, 0, true);
    RunSeconds(2);
    Choices.Test = 4;
    // During a simulation the request takes over the new test number and nothing else. Had it
    // saved the date again, the restore below would give back 1999.
    S->RequestSimulation();
    NextRefresh();
    EXPECT_EQ(S->Test(), 4);
    EXPECT_EQ(S->Saved(), (TDateRec{2026, 12, 22}));
    EXPECT_EQ(RtcDate(), (TDateRec{1999, 12, 31})) << "the clocks are not moved again";
    S->RequestRestore();
    NextRefresh();
    EXPECT_EQ(DosDateNow(), (TDateRec{2026, 12, 22}));
}
