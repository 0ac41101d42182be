// The services against the emulated PC in virtual time.
#include <gtest/gtest.h>

#include "machine/emulated/EmulatedPc.h"
#include "services/Cmos.h"
#include "services/DosClock.h"
#include "services/PowerDriver.h"
#include "services/RtcClock.h"
#include "services/TickCounter.h"

using namespace services;

namespace {

constexpr int64_t Ms = 1'000'000;
constexpr int64_t Second = 1000 * Ms;

pc::TPcConfig BootAt(int y, int mo, int d, int h, int mi, int s) {
    pc::TPcConfig config;
    config.Boot = pc::TCivilTime{y, mo, d, h, mi, s};
    return config;
}

TEST(ServicesOnEmulatedPc, RtcDateAfterEachRollover) {
    // The chip never touches its century byte, so the 1999 turn reads as 1900 through the BIOS.
    const struct { pc::TCivilTime Eve; TDateRec After; } cases[] = {
        {{1999, 12, 31, 23, 59, 58}, {1900, 1, 1}},
        {{2000, 2, 28, 23, 59, 58}, {2000, 2, 29}},
        {{2000, 2, 29, 23, 59, 58}, {2000, 3, 1}},
        {{2003, 12, 31, 23, 59, 58}, {2004, 1, 1}},
        {{2004, 2, 28, 23, 59, 58}, {2004, 2, 29}},
    };
    for (const auto& c : cases) {
        pc::TManualClock clock;
        pc::TEmulatedPc machine(clock, BootAt(c.Eve.Year, c.Eve.Month, c.Eve.Day, c.Eve.Hour, c.Eve.Minute, c.Eve.Second));
        TDateRec d{};
        GetRtcDate(machine, d);
        EXPECT_EQ(d, (TDateRec{uint16_t(c.Eve.Year), uint8_t(c.Eve.Month), uint8_t(c.Eve.Day)}));
        clock.Advance(3 * Second);
        GetRtcDate(machine, d);
        EXPECT_EQ(d, c.After) << c.Eve.Year << '-' << c.Eve.Month << '-' << c.Eve.Day;
        TTimeRec t{};
        GetRtcTime(machine, t);
        EXPECT_EQ(t, (TTimeRec{0, 0, 1, 0}));
    }
}

TEST(ServicesOnEmulatedPc, CmosReadStartedInsideTheUpdateWindowGetsTheNewSecond) {
    pc::TManualClock clock;
    pc::TEmulatedPc machine(clock, BootAt(2000, 1, 1, 12, 0, 0));
    clock.Advance(Second - Ms);  // UIP is up for the last 2228 us before each update
    EXPECT_EQ(ReadCmosReg(machine, pc::cmos::RegSeconds), 1);
    EXPECT_TRUE(machine.InterruptsEnabled());
    EXPECT_EQ(ReadCmosReg(machine, pc::cmos::RegD), 80);
    EXPECT_EQ(ReadCmosData(machine), 80);
}

TEST(ServicesOnEmulatedPc, CenturyWriteLandsInBcdAndReachesTheBiosDate) {
    pc::TManualClock clock;
    pc::TEmulatedPc machine(clock, BootAt(1999, 12, 31, 23, 59, 59));
    clock.Advance(2 * Second);
    WriteCmosReg(machine, pc::cmos::RegCentury, 20);
    EXPECT_EQ(machine.PeekCmos(pc::cmos::RegCentury), 0x20);
    EXPECT_EQ(ReadCmosReg(machine, pc::cmos::RegCentury), 20);
    TDateRec d{};
    GetRtcDate(machine, d);
    EXPECT_EQ(d, (TDateRec{2000, 1, 1}));
}

TEST(ServicesOnEmulatedPc, SetRtcAndDosClocksReadBack) {
    pc::TManualClock clock;
    pc::TEmulatedPc machine(clock, BootAt(2010, 6, 15, 8, 0, 0));
    SetRtcDate(machine, TDateRec{1999, 12, 31});
    SetRtcTime(machine, TTimeRec{23, 59, 55, 40});
    TDateRec d{};
    TTimeRec t{};
    GetRtcDate(machine, d);
    GetRtcTime(machine, t);
    EXPECT_EQ(d, (TDateRec{1999, 12, 31}));
    EXPECT_EQ(t, (TTimeRec{23, 59, 55, 0}));

    EXPECT_EQ(SetDosDate(machine, TDateRec{2000, 2, 29}), pc::dos::Accepted);
    EXPECT_EQ(SetDosDate(machine, TDateRec{2001, 2, 29}), pc::dos::Refused);
    EXPECT_EQ(SetDosDate(machine, TDateRec{1979, 12, 31}), pc::dos::Refused);
    GetDosDate(machine, d);
    EXPECT_EQ(d, (TDateRec{2000, 2, 29}));

    EXPECT_EQ(SetDosTime(machine, TTimeRec{23, 59, 50, 75}), pc::dos::Accepted);
    EXPECT_EQ(SetDosTime(machine, TTimeRec{24, 0, 0, 0}), pc::dos::Refused);
    GetDosTime(machine, t);
    // DOS's tick arithmetic rounds down, so the whole second reads back within one tick below it;
    // had the .75 been sent it would read about 23:59:50.70.
    const int hundredths = ((t.Hour * 60 + t.Minute) * 60 + t.Second) * 100 + t.Hundredths;
    EXPECT_LE(hundredths, 8639000);
    EXPECT_GE(hundredths, 8639000 - 6);
}

TEST(ServicesOnEmulatedPc, CopyDosTimeToRtcTakesTheDosSecond) {
    pc::TManualClock clock;
    pc::TEmulatedPc machine(clock, BootAt(2000, 1, 1, 1, 2, 3));
    SetDosTime(machine, TTimeRec{12, 34, 56, 0});
    clock.Advance(500 * Ms);
    CopyDosTimeToRtc(machine);
    TTimeRec t{};
    GetRtcTime(machine, t);
    EXPECT_EQ(t, (TTimeRec{12, 34, 56, 0}));
}

// The whole tally over one pause: a reading at the start, none for Pause, one at the end.
TEST(ServicesOnEmulatedPc, TickCounterCountsAPauseOfTwentySeconds) {
    pc::TManualClock clock;
    pc::TEmulatedPc machine(clock, BootAt(2000, 1, 1, 12, 0, 0));
    TTickCounter counter(machine);
    counter.Start();
    const int32_t start = counter.Accumulated;
    clock.Advance(20 * Second);
    counter.Update(true);
    // 20 s is 364.1 ticks; a step over low bytes only would have lost 256 of them.
    EXPECT_GE(counter.Accumulated - start, 364);
    EXPECT_LE(counter.Accumulated - start, 365);
    EXPECT_EQ(uint32_t(counter.Accumulated), machine.PeekTicks());
}

TEST(ServicesOnEmulatedPc, TickCounterCarriesTheRealTimeOverMidnight) {
    pc::TManualClock clock;
    pc::TEmulatedPc machine(clock, BootAt(1999, 6, 30, 23, 59, 50));
    TTickCounter counter(machine);
    counter.Start();
    // The simulation moves the DOS clock; the re-basing read keeps that jump out of the tally.
    SetDosTime(machine, TTimeRec{10, 0, 0, 0});
    counter.Update(false);
    for (int s = 0; s < 20; ++s) {
        clock.Advance(Second);
        counter.Update(true);
    }
    // The BIOS count was set to 10:00 at 23:59:50, so the midnight the BIOS saw is not the real one.
    EXPECT_EQ(counter.Days(), 1);
    const uint32_t realTicks = counter.TimeOfDay();
    EXPECT_GE(realTicks, 180u);  // about ten seconds after the real midnight
    EXPECT_LE(realTicks, 184u);

    counter.WriteBack();
    EXPECT_EQ(machine.PeekTicks(), realTicks);
    TTimeRec t{};
    GetDosTime(machine, t);
    EXPECT_EQ(t.Hour, 0);
    EXPECT_EQ(t.Minute, 0);
    EXPECT_GE(t.Second, 9);
    EXPECT_LE(t.Second, 10);
}

TEST(ServicesOnEmulatedPc, TickCounterReportsTheMidnightItTookFromDos) {
    pc::TManualClock clock;
    pc::TEmulatedPc machine(clock, BootAt(2000, 2, 28, 23, 59, 58));
    TTickCounter counter(machine);
    counter.Start();
    unsigned midnights = 0;
    for (int s = 0; s < 4; ++s) {
        clock.Advance(Second);
        counter.Update(true);
        midnights += counter.MidnightsTaken;
    }
    EXPECT_EQ(midnights, 1u);
    EXPECT_EQ(counter.Days(), 1);
    // The read took the midnight, so DOS's own date did not move; the caller must pass it on.
    TDateRec d{};
    GetDosDate(machine, d);
    EXPECT_EQ(d, (TDateRec{2000, 2, 28}));
}

TEST(ServicesOnEmulatedPc, PowerDriverStates) {
    pc::TManualClock clock;
    pc::TEmulatedPc loaded(clock, pc::TPcConfig{});
    ASSERT_TRUE(PowerInstalled(loaded));
    EXPECT_EQ(GetPowerState(loaded), 0x02);
    for (uint8_t state : {0x03, 0x00, 0x02}) {
        EXPECT_FALSE(SetPowerState(loaded, state)) << "no carry: taken";
        EXPECT_EQ(GetPowerState(loaded), state);
    }
    EXPECT_TRUE(SetPowerState(loaded, 0x04)) << "refused with the carry: bits 2-7 must be clear";
    EXPECT_EQ(GetPowerState(loaded), 0x02);

    pc::TPcConfig none;
    none.PowerDriverLoaded = false;
    pc::TEmulatedPc bare(clock, none);
    EXPECT_FALSE(PowerInstalled(bare));
}

} // namespace
