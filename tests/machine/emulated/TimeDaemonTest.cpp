// The time daemon in virtual time: it follows steps of the system's local time (a summer-time
// change, a clock set by hand, a resume) idle and during a simulated eve, leaves drifts under a
// second alone, and keeps a PC started at the edge of DOS's years on that start.

#include "PcFixture.h"

#include "machine/emulated/TimeDaemon.h"

class TimeDaemon : public PcFixture {
protected:
    static constexpr int64_t Hour = 3600 * Second;

    // Boots at the system's local time, as the program does, and starts the daemon on a system clock
    // that runs with the manual clock and steps when told.
    void Start(pc::TCivilTime Local, int64_t PhaseNs = 0) {
        SystemStartNs = pc::LocalNsFrom1980({Local, PhaseNs});
        Config = pc::BootConfigAt({Local, PhaseNs});
        Pc = std::make_unique<pc::TEmulatedPc>(Clock, Config);
        Daemon = std::make_unique<pc::TTimeDaemon>(*Pc, Clock, Config, [this] { return SystemNs(); });
    }
    int64_t SystemNs() { return SystemStartNs + Clock.NowNs() + SystemStepNs; }

    pc::TCivilTime ChipTime() {
        auto r = [&](uint8_t Reg) {
            const uint8_t b = Pc->PeekCmos(Reg);
            return (b >> 4) * 10 + (b & 15);
        };
        // The chip has no century carry: a year below 80 under century 19 is read as 20xx.
        const int year = r(pc::cmos::RegYear);
        const int century = r(pc::cmos::RegCentury) == 19 && year < 80 ? 20 : r(pc::cmos::RegCentury);
        return {century * 100 + year, r(pc::cmos::RegMonth), r(pc::cmos::RegDayOfMonth),
                r(pc::cmos::RegHours), r(pc::cmos::RegMinutes), r(pc::cmos::RegSeconds)};
    }
    pc::TCivilTime DosTime() {
        const pc::TRegisters date = Int21(0x2A00), time = Int21(0x2C00);
        return {date.CX, date.DH(), date.DL(), time.CH(), time.CL(), time.DH()};
    }
    static int64_t NsOf(const pc::TCivilTime& T) { return pc::LocalNsFrom1980({T, 0}); }
    // The system's local time to the second.
    int64_t SystemSecondNs() { return SystemNs() / Second * Second; }

    int64_t SystemStartNs = 0, SystemStepNs = 0;
    pc::TPcConfig Config;
    std::unique_ptr<pc::TTimeDaemon> Daemon;
};

TEST_F(TimeDaemon, FollowsStepsOfTheSystemsLocalTimeWhenIdle) {
    struct { const char* name; pc::TCivilTime start; int64_t step; } cases[] = {
        {"spring forward", {2027, 3, 28, 1, 59, 30}, Hour},
        {"fall back", {2027, 10, 31, 2, 59, 30}, -Hour},
        {"a resume three days later", {2026, 12, 30, 22, 0, 0}, 3 * 24 * Hour},
        {"back across midnight", {2027, 1, 1, 0, 10, 0}, -Hour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock = pc::TManualClock();
        SystemStepNs = 0;
        Start(c.start, 400 * Ms);
        At(20 * Second);
        EXPECT_EQ(Daemon->KeepInStep(), 0) << "in step before the host's clock moves";
        SystemStepNs = c.step;
        EXPECT_EQ(Daemon->KeepInStep(), c.step);
        EXPECT_EQ(Daemon->RealLocalNs(), SystemNs());
        EXPECT_EQ(Daemon->KeepInStep(), 0) << "one move is enough";

        At(Clock.NowNs() + 5 * Second);
        EXPECT_EQ(NsOf(ChipTime()), SystemSecondNs());
        const int64_t dos = NsOf(DosTime());
        EXPECT_LE(dos, SystemSecondNs());
        EXPECT_GE(dos, SystemSecondNs() - Second) << "DOS's reading trails by a few hundredths at most";
    }
}

TEST_F(TimeDaemon, DriftsUnderASecondAreLeftAlone) {
    for (const int64_t drift : {999 * Ms, -999 * Ms, 0 * Ms}) {
        SCOPED_TRACE(drift);
        Clock = pc::TManualClock();
        SystemStepNs = 0;
        Start({2026, 12, 24, 7, 0, 0});
        At(10 * Second);
        SystemStepNs = drift;
        const uint32_t ticks = Pc->PeekTicks();
        EXPECT_EQ(Daemon->KeepInStep(), 0);
        EXPECT_EQ(Pc->PeekTicks(), ticks);
        SystemStepNs = drift + (drift < 0 ? -Ms : Ms);
        EXPECT_EQ(Daemon->KeepInStep(), drift == 0 ? 0 : SystemStepNs) << "a second or more is moved";
    }
}

// The window has set the chip and DOS to the eve of a test date. A step of the system clock moves
// the simulated clocks by as much, and the BIOS count, which the window's tick counter follows to
// carry the real time through the simulation, by as much as well.
TEST_F(TimeDaemon, DuringASimulationTheSimulatedClocksShiftByTheStep) {
    for (const int64_t step : {Hour, -Hour, 3 * 24 * Hour}) {
        SCOPED_TRACE(step / Second);
        Clock = pc::TManualClock();
        SystemStepNs = 0;
        Start({2026, 12, 24, 12, 0, 0});
        At(3 * Second);
        Int1A(0x0500, 0x1999, 0x1231);                       // 1999-12-31
        Int1A(0x0300, 0x2359, 0x5000);                       // 23:59:50
        ASSERT_EQ(Int21(0x2B00, 1999, 0x0C1F).AL(), 0x00);   // DOS on the eve too
        ASSERT_EQ(Int21(0x2D00, 0x173B, 0x3200).AL(), 0x00); // 23:59:50.00
        const int64_t eve = NsOf(ChipTime());
        At(Clock.NowNs() + 2 * Second);
        const uint32_t ticksBefore = Pc->PeekTicks();

        SystemStepNs = step;
        EXPECT_EQ(Daemon->KeepInStep(), step);
        EXPECT_EQ(Daemon->RealLocalNs(), SystemNs()) << "a restore from here lands on the host's time";
        EXPECT_EQ(NsOf(ChipTime()), eve + 2 * Second + step);
        const int64_t dos = NsOf(DosTime());
        EXPECT_LE(dos, eve + 2 * Second + step);
        EXPECT_GE(dos, eve + Second + step);
        const int64_t perDay = pc::bios::TicksPerDay;
        const int64_t seen = ((int64_t(Pc->PeekTicks()) - ticksBefore) % perDay + perDay) % perDay;
        const int64_t expected = ((step / Second * pc::bios::TimerHz / pc::bios::TimerDivisor) % perDay + perDay) % perDay;
        EXPECT_NEAR(double(seen), double(expected), 1.0) << "the count moved with the rest";
    }
}

TEST_F(TimeDaemon, ASystemClockOutsideDosYearsStartsThePcAtTheEdgeAndKeepsItThere) {
    struct { pc::TCivilTime host, start; } cases[] = {
        {{2150, 6, 1, 12, 0, 0}, {2099, 12, 31, 23, 59, 59}},
        {{1975, 6, 1, 12, 0, 0}, {1980, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host.Year);
        Clock = pc::TManualClock();
        SystemStepNs = 0;
        Start(c.host, 300 * Ms);
        EXPECT_TRUE(Config.BootClamped);
        EXPECT_EQ(NsOf(ChipTime()), NsOf(c.start));
        const pc::TRegisters date = Int21(0x2A00);
        EXPECT_EQ(date.CX, c.start.Year);
        EXPECT_EQ(date.DH(), c.start.Month);
        EXPECT_EQ(date.DL(), c.start.Day);

        At(30 * Second);
        EXPECT_EQ(Daemon->KeepInStep(), 0) << "the host's own years are not followed";
        const int64_t dos = NsOf(DosTime());
        EXPECT_LE(dos, NsOf(c.start) + 30 * Second);
        EXPECT_GE(dos, NsOf(c.start) + 29 * Second);
        SystemStepNs = Hour;
        EXPECT_EQ(Daemon->KeepInStep(), Hour) << "its steps are";
    }
}

TEST(BootConfig, TheLocalTimeInsideDosYearsIsTakenAsItIs) {
    for (const pc::TCivilTime t : {pc::TCivilTime{1980, 1, 1, 0, 0, 0}, pc::TCivilTime{2099, 12, 31, 23, 59, 59},
                                   pc::TCivilTime{2026, 12, 24, 7, 8, 9}}) {
        const pc::TPcConfig config = pc::BootConfigAt({t, 123});
        EXPECT_FALSE(config.BootClamped);
        EXPECT_EQ(pc::LocalNsFrom1980({config.Boot, config.BootPhaseNs}), pc::LocalNsFrom1980({t, 123}));
    }
}

TEST(LocalTime, NanosecondsFrom1980) {
    constexpr int64_t Second = pc::NsPerSecond, Day = 86'400 * Second;
    struct { pc::TLocalInstant local; int64_t ns; } cases[] = {
        {{{1980, 1, 1, 0, 0, 0}, 0}, 0},
        {{{1979, 12, 31, 23, 59, 59}, 999'999'999}, -1},
        {{{1980, 1, 2, 0, 0, 1}, 0}, Day + Second},
        {{{2000, 3, 1, 0, 0, 0}, 7}, (20 * 365 + 5 + 31 + 29) * Day + 7}, // five leap days before 2000, then 29 February
        {{{2027, 3, 28, 3, 0, 0}, 0}, pc::LocalNsFrom1980({{2027, 3, 28, 2, 0, 0}, 0}) + 3600 * Second},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::LocalNsFrom1980(c.local), c.ns) << c.local.Time.Year;
}
