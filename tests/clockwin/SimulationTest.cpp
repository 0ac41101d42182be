// Starting and ending a simulation: the state table, what each clock is set to, and the
// restore of the real date and time after long pauses and real midnights.

#include "ClockFixture.h"

#include <cmath>

#include "clockwin/ValueText.h"
#include "clockwin/TwoDigits.h"
#include "services/RtcClock.h"
#include "tv/Button.h"

namespace {
using Log = std::vector<std::string>;
bool Has(const Log& log, const std::string& call) { return std::find(log.begin(), log.end(), call) != log.end(); }
int64_t Seconds(const TTimeRec& t) { return t.Hour * 3600 + t.Minute * 60 + t.Second; }
} // namespace

class Simulation : public ClockFixture {
protected:
    void Start(int test, int secondsItem, bool changeDos) {
        SelectTest(test);
        SelectSecondsOut(secondsItem);
        SetOption(2, changeDos);
        NextRefresh();  // the refresh copies "Change DOS date" for the next start
        Command(cmSimulate);
        NextRefresh();
    }
    TDateRec RtcDate() { TDateRec d{}; GetRtcDate(*Pc, d); return d; }
    TTimeRec RtcTime() { TTimeRec t{}; GetRtcTime(*Pc, t); return t; }
};

TEST_F(Simulation, EachTestSetsTheEveOfItsDate) {
    const TDateRec eves[7] = {{1999, 12, 31}, {2000, 2, 28}, {2000, 12, 31}, {2001, 12, 31},
                              {2002, 12, 31}, {2003, 12, 31}, {2004, 2, 28}};
    const int secondsOut[7] = {60, 30, 20, 10, 8, 5, 3};
    for (int test = 0; test < 7; ++test) {
        for (bool changeDos : {false, true}) {
            Boot({2026, 12, 22, 12, 0, 0});
            int item = (test + (changeDos ? 3 : 0)) % 7;
            Start(test, item, changeDos);
            ASSERT_TRUE(W->Simulating);
            EXPECT_EQ(W->SelectedTest, test);
            EXPECT_EQ(W->SimTime.Second, 60 - secondsOut[item]);
            EXPECT_EQ(RtcDate(), eves[test]) << test;
            EXPECT_EQ(Shown(W->RtcHourField), "23");
            EXPECT_EQ(Shown(W->RtcMinuteField), "59");
            EXPECT_EQ(Shown(W->RtcSecondField), TwoDigits(60 - secondsOut[item]));
            if (changeDos) {
                EXPECT_EQ(DosDateNow(), eves[test]);
                // DOS's tick arithmetic reads a time it was just set to a few hundredths short,
                // so its row reaches the whole second a few hundredths later, at the next refresh.
                const std::string want(TwoDigits(60 - secondsOut[item]).View());
                RunSeconds(0.1);
                EXPECT_EQ(Shown(W->DosHourField), "23");
                EXPECT_EQ(Shown(W->DosSecondField), want);
            } else {
                EXPECT_EQ(DosDateNow(), (TDateRec{2026, 12, 22}));
                EXPECT_EQ(Shown(W->DosHourField), "12");
            }
            EXPECT_EQ(W->RestoreButton->Owner, W);
            EXPECT_EQ(W->SimulateButton->Owner, nullptr);
        }
    }
}

TEST_F(Simulation, TheClocksPassMidnightEachByItsOwnLogic) {
    struct { int test; TDateRec next; const char* rtcYear; } cases[] = {
        {0, {2000, 1, 1}, "1900"}, {1, {2000, 2, 29}, "2000"}, {2, {2001, 1, 1}, "2001"},
        {5, {2004, 1, 1}, "2004"}, {6, {2004, 2, 29}, "2004"}};
    for (const auto& c : cases) {
        Boot({2026, 12, 22, 12, 0, 0});
        SetOption(1, true);
        Start(c.test, 6, true);  // 3 seconds out
        RunSeconds(3.5);
        EXPECT_EQ(Shown(W->RtcYearField), c.rtcYear) << c.test;
        EXPECT_EQ(Shown(W->BiosYearField), c.rtcYear) << "the BIOS takes the century byte as it stands";
        EXPECT_EQ(Shown(W->DosYearField), TwoDigits(c.next.Year));
        EXPECT_EQ(Shown(W->DosDayField), TwoDigits(c.next.Day));
        EXPECT_EQ(Shown(W->RtcDayField), TwoDigits(c.next.Day));
        EXPECT_EQ(Shown(W->DosHourField), "00");
        EXPECT_EQ(DosDateNow(), c.next);
    }
}

TEST_F(Simulation, StateTable) {
    struct {
        const char* name;
        bool simulatingBefore, simulate, restore;
        bool simulatingAfter;
        bool clocksTouched;
        bool restoreButtonIn;
    } cases[] = {
        {"idle + simulate", false, true, false, true, true, true},
        {"idle + restore", false, false, true, false, false, false},
        {"simulating + simulate", true, true, false, true, false, true},
        {"simulating + restore", true, false, true, false, true, false},
        {"idle + both", false, true, true, false, true, false},
    };
    for (const auto& c : cases) {
        Boot({2026, 12, 22, 12, 0, 0});
        if (c.simulatingBefore) Start(0, 3, false);
        ASSERT_EQ(W->Simulating, c.simulatingBefore);
        const TDateRec saved = W->SavedDate;
        NextRefresh();
        TakeLog();
        if (c.simulate) Command(cmSimulate);
        if (c.restore) Command(cmRestore);
        NextRefresh();
        Log log = TakeLog();
        EXPECT_EQ(W->Simulating, c.simulatingAfter) << c.name;
        EXPECT_FALSE(W->SimulateRequested) << c.name;
        EXPECT_FALSE(W->RestoreRequested) << c.name;
        EXPECT_EQ(Has(log, "int1A.05") || Has(log, "int1A.03") || Has(log, "int1A.01"), c.clocksTouched) << c.name;
        EXPECT_EQ(W->RestoreButton->Owner == W, c.restoreButtonIn) << c.name;
        EXPECT_EQ(W->SimulateButton->Owner == W, !c.restoreButtonIn) << c.name;
        if (c.simulatingBefore && c.simulatingAfter) {
            EXPECT_EQ(W->SavedDate, saved) << c.name;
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
        ASSERT_TRUE(W->Simulating) << c.name;
        RunSeconds(c.runBefore);
        if (c.pauseInHelp > 0) {
            App->HelpInUse = true;
            if (c.idleDuringHelp) {
                for (double left = c.pauseInHelp; left > 0; left -= 10) {
                    Pause(10 * Second);
                    App->Idle();
                }
            } else {
                Pause(int64_t(c.pauseInHelp * double(Second)));
            }
            App->HelpInUse = false;
        }
        RunSeconds(c.runAfter);
        Command(cmRestore);
        NextRefresh();
        ASSERT_FALSE(W->Simulating) << c.name;
        // What really passed since power-on, as the virtual clock counts it.
        const int64_t elapsed = (Clock.NowNs() - BootNs) / Second;
        const int64_t bootSecond = c.boot.Hour * 3600 + c.boot.Minute * 60 + c.boot.Second;
        const int64_t real = (bootSecond + elapsed) % 86400;
        EXPECT_EQ(DosDateNow(), c.realDate) << c.name;
        EXPECT_EQ(RtcDate(), c.realDate) << c.name;
        EXPECT_NEAR(double(Seconds(DosTimeNow())), double(real), 1.0) << c.name;
        EXPECT_NEAR(double(Seconds(RtcTime())), double(real), 1.0) << c.name;
        EXPECT_NEAR(double(real), double(c.realSecondOfDay), 3.0) << c.name << ": the case's own arithmetic";
    }
}

// The process stopped (a suspend, SIGSTOP) with nothing running at all: no idle call, no help.
TEST_F(Simulation, RestoreAfterALongStopGivesTheRealDateAndTime) {
    constexpr int64_t Hour = 3600;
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
            Pause(c.stop * Second);
            RunSeconds(2);
            Command(cmRestore);
            NextRefresh();
            ASSERT_FALSE(W->Simulating) << c.name;
            // The BIOS's day of 1800B0h ticks is 0.14 s short of 24 h, so the PC's own clock gains
            // that much a day, simulation or not: the real time is the boot plus the elapsed ticks.
            const double biosDay = double(pc::bios::TicksPerDay) * pc::bios::TimerDivisor / pc::bios::TimerHz;
            const double elapsed = double(Clock.NowNs() - BootNs) / double(Second) * 86400.0 / biosDay;
            const double real = std::fmod(double(12 * Hour) + elapsed, 86400.0);
            EXPECT_EQ(DosDateNow(), c.realDate) << c.name << ", Change DOS date " << changeDos;
            EXPECT_EQ(RtcDate(), c.realDate) << c.name << ", Change DOS date " << changeDos;
            EXPECT_NEAR(double(Seconds(DosTimeNow())), real, 1.0) << c.name;
            EXPECT_NEAR(double(Seconds(RtcTime())), real, 1.0) << c.name;
        }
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

TEST_F(Simulation, SecondStartKeepsTheFirstSavedDate) {
    Boot({2026, 12, 22, 12, 0, 0});
    Start(0, 0, true);
    RunSeconds(2);
    SelectTest(4);
    Command(cmSimulate);
    NextRefresh();
    EXPECT_EQ(W->SelectedTest, 4);
    EXPECT_EQ(W->SavedDate, (TDateRec{2026, 12, 22}));
    EXPECT_EQ(RtcDate(), (TDateRec{1999, 12, 31})) << "the clocks are not moved again";
    Command(cmRestore);
    NextRefresh();
    EXPECT_EQ(DosDateNow(), (TDateRec{2026, 12, 22}));
}

TEST_F(Simulation, SignalDuringASimulationRestoresAsAQuitDoes) {
    Boot({2026, 12, 22, 12, 0, 0});
    Start(2, 3, true);
    RunSeconds(4);
    App->SignalTerminate();
    EXPECT_TRUE(App->Closing);
    EXPECT_FALSE(W->Simulating);
    EXPECT_TRUE(App->Quitting());
    EXPECT_EQ(DosDateNow(), (TDateRec{2026, 12, 22}));
    EXPECT_EQ(RtcDate(), (TDateRec{2026, 12, 22}));
}
