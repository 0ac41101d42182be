#include "machine/linux/RealTime.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "FakeHostOs.h"
#include "machine/linux/ChipPorts.h"

using namespace pc::host;
using hosttest::TFakeHostOs;
using hosttest::UtcNs;
using pc::TCivilTime;

namespace {

// The chip reading of a UTC moment moved by Offset seconds.
TCivilTime ChipAt(int64_t Ns, int64_t Offset) {
    const time_t s = time_t(Ns / NsPerSecond + Offset);
    std::tm t{};
    gmtime_r(&s, &t);
    return TCivilTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

bool SameTime(const TCivilTime& A, const TCivilTime& B) {
    return A.Year == B.Year && A.Month == B.Month && A.Day == B.Day && A.Hour == B.Hour && A.Minute == B.Minute &&
           A.Second == B.Second;
}

} // namespace

TEST(RealTime, CaptureKeepsTheChipOffsetExactToTheQuarterHour) {
    struct Case { int64_t ChipLag; int64_t Kept; };
    // A chip read lags by a part of a second; on local time or UTC it is a whole quarter hour off.
    const Case cases[] = {{0, 0}, {-1, 0}, {-3600, -3600}, {-3601, -3600}, {19800, 19800}, {37, 37}, {-600, -600}};
    for (const Case& c : cases) {
        TFakeHostOs os;
        os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0, 400'000'000);
        os.Rtc = ChipAt(os.RealNs, c.ChipLag);
        TJournal j;
        ASSERT_EQ(CaptureRealTime(os, CmosOf(os), "boot", TChipZone::Utc, false, j), 0);
        EXPECT_EQ(j.ChipErrorS, c.Kept) << c.ChipLag;
        EXPECT_EQ(j.ChipZone, TChipZone::Utc);
        EXPECT_FALSE(j.TzSet);
        EXPECT_EQ(j.RealMinusBoottimeNs, os.RealNs - os.BootNs);
        EXPECT_EQ(j.BootId, "boot");
    }
}

TEST(RealTime, CaptureWithoutTheChipFails) {
    TFakeHostOs os;
    os.ReadRtcError = EIO;
    TJournal j;
    EXPECT_EQ(CaptureRealTime(os, CmosOf(os), "boot", TChipZone::Utc, false, j), EIO);
}

TEST(RealTime, CaptureRefusesAChipBeyondTheBound) {
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    for (const auto& [offset, result] : {std::pair{ChipErrorBoundS, 0}, std::pair{ChipErrorBoundS + 900, ERANGE},
                                         std::pair{-ChipErrorBoundS - 900, ERANGE}}) {
        os.Rtc = ChipAt(os.RealNs, offset);
        TJournal j;
        EXPECT_EQ(CaptureRealTime(os, CmosOf(os), "boot", TChipZone::Utc, false, j), result) << offset;
    }
}

TEST(RealTime, RestoreFromTheBoottimeAnchor) {
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0, 250'000'000);
    const int64_t trueStart = os.RealNs;
    os.Rtc = ChipAt(os.RealNs, -3600);
    TJournal j;
    ASSERT_EQ(CaptureRealTime(os, CmosOf(os), "boot", TChipZone::Utc, false, j), 0);

    // The simulation moves both clocks far away while 95.5 s of real time pass.
    os.RealNs = UtcNs(1999, 12, 31, 23, 59, 50);
    os.Rtc = ChipAt(os.RealNs, 0);
    os.Pass(95'500'000'000);
    const int64_t restoreBoot = os.BootNs;
    // Given the real second first (09:01:35 on its offset), the chip turns it 300 ms after the
    // restore begins.
    const int64_t turnBoot = restoreBoot + 300'000'000;
    os.BeforeRtcRead = [turnBoot](TFakeHostOs& o) {
        if (o.BootNs >= turnBoot && o.Rtc.Second == 35) o.Rtc.Second = 36;
    };
    std::vector<TRefusal> refusals;
    EXPECT_TRUE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
    EXPECT_TRUE(refusals.empty());
    // The system clock from the anchor; the chip at its turn with the nearest real second, on its
    // own offset: at 10:01:36.05 real, 09:01:36.
    EXPECT_GE(os.BootNs, turnBoot);
    EXPECT_LT(os.BootNs, turnBoot + 2 * ChipPollNs);
    EXPECT_EQ(os.RealNs, trueStart + 95'500'000'000 + (os.BootNs - restoreBoot));
    EXPECT_TRUE(SameTime(os.Rtc, TCivilTime{2026, 12, 24, 9, 1, 36})) << os.Rtc.Hour << ":" << os.Rtc.Minute << ":" << os.Rtc.Second;
}

TEST(RealTime, RestoreDoesNotWaitLongForAChipThatNeverTurns) {
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    os.Rtc = ChipAt(UtcNs(1999, 12, 31, 23, 59, 50), 0);
    const TJournal j = hosttest::UtcJournal("boot", os.RealNs - os.BootNs, 0);
    const int64_t start = os.BootNs;
    std::vector<TRefusal> refusals;
    EXPECT_TRUE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
    EXPECT_LE(os.BootNs - start, ChipTurnWaitNs + ChipPollNs);
    EXPECT_EQ(os.Rtc.Year, 2026);
}

TEST(RealTime, RestoreReportsEachRefusalAndStillTriesTheChip) {
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    TJournal j = hosttest::UtcJournal("boot", os.RealNs - os.BootNs, 0);
    os.SetRealtimeError = EPERM;
    os.SetRtcError = EBUSY;
    std::vector<TRefusal> refusals;
    EXPECT_FALSE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].Clock, SystemClockName);
    EXPECT_EQ(refusals[0].Error, EPERM);
    EXPECT_EQ(refusals[1].Clock, ChipClockName);
    EXPECT_EQ(refusals[1].Error, EBUSY);
}

TEST(RealTime, ARealTimeRefusedAsAValueIsNotGivenToTheChip) {
    for (const int error : {EINVAL, ERANGE}) {
        TFakeHostOs os;
        os.SetRealtimeError = error;
        const TJournal j = hosttest::UtcJournal("boot", -os.BootNs - NsPerSecond, 0);
        std::vector<TRefusal> refusals;
        EXPECT_FALSE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].Error, error);
        EXPECT_EQ(os.RtcSets, 0);
    }
}

namespace {
// The zone of the process for a test's while.
struct TZone {
    explicit TZone(const char* Tz) { Set(Tz); }
    ~TZone() { Set("UTC"); }
    static void Set(const char* Tz) {
        setenv("TZ", Tz, 1);
        tzset();
    }
};
constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* Tokyo = "JST-9";

struct TZoneCase {
    const char* Name;
    TChipZone Zone;
    const char* TzAtStart;
    int64_t StartNs;
    TCivilTime ChipAtStart;   // what the chip read then
    const char* TzAtRestore;
    int64_t RestoreNs;
    TCivilTime ChipBack;      // what it must read once put back
    bool OldJournal = false;
};
} // namespace

// Summer time begins or ends, or the zone changes, while the clocks are away: the chip goes back to
// its own zone's time with its own error.
TEST(RealTime, TheChipGoesBackInItsOwnZone) {
    const TZoneCase cases[] = {
        {"utc chip, summer time begins", TChipZone::Utc, Berlin, UtcNs(2026, 3, 29, 0, 59, 0), {2026, 3, 29, 0, 59, 0},
         Berlin, UtcNs(2026, 3, 29, 1, 1, 0), {2026, 3, 29, 1, 1, 0}},
        {"utc chip, summer time ends", TChipZone::Utc, Berlin, UtcNs(2026, 10, 25, 0, 59, 0), {2026, 10, 25, 0, 59, 0},
         Berlin, UtcNs(2026, 10, 25, 1, 1, 0), {2026, 10, 25, 1, 1, 0}},
        {"utc chip 37 s fast, summer time begins", TChipZone::Utc, Berlin, UtcNs(2026, 3, 29, 0, 59, 0),
         {2026, 3, 29, 0, 59, 37}, Berlin, UtcNs(2026, 3, 29, 1, 1, 0), {2026, 3, 29, 1, 1, 37}},
        {"local chip, summer time begins", TChipZone::Local, Berlin, UtcNs(2026, 3, 29, 0, 59, 0),
         {2026, 3, 29, 1, 59, 0}, Berlin, UtcNs(2026, 3, 29, 1, 1, 0), {2026, 3, 29, 3, 1, 0}},
        {"local chip, summer time ends", TChipZone::Local, Berlin, UtcNs(2026, 10, 25, 0, 59, 0),
         {2026, 10, 25, 2, 59, 0}, Berlin, UtcNs(2026, 10, 25, 1, 1, 0), {2026, 10, 25, 2, 1, 0}},
        {"utc chip, zone changed", TChipZone::Utc, "UTC", UtcNs(2026, 1, 10, 1, 0, 0), {2026, 1, 10, 1, 0, 0}, Tokyo,
         UtcNs(2026, 1, 10, 1, 1, 0), {2026, 1, 10, 1, 1, 0}},
        {"local chip, zone changed", TChipZone::Local, Berlin, UtcNs(2026, 1, 10, 1, 0, 0), {2026, 1, 10, 2, 0, 0},
         Tokyo, UtcNs(2026, 1, 10, 1, 1, 0), {2026, 1, 10, 2, 1, 0}},
        // A journal of the earlier version held the offset from the local time of the zone in effect,
        // with no zone recorded: after an upgrade, the next start reads it as it was meant.
        {"earlier journal, same zone", TChipZone::Local, Berlin, UtcNs(2026, 1, 10, 1, 0, 0), {2026, 1, 10, 1, 0, 0},
         Berlin, UtcNs(2026, 1, 10, 1, 1, 0), {2026, 1, 10, 1, 1, 0}, true},
    };
    for (const TZoneCase& c : cases) {
        TFakeHostOs os;
        os.RealNs = c.StartNs;
        os.Rtc = c.ChipAtStart;
        TJournal j;
        {
            const TZone zone(c.TzAtStart);
            ASSERT_EQ(CaptureRealTime(os, CmosOf(os), "boot", c.Zone, false, j), 0) << c.Name;
        }
        EXPECT_EQ(j.TzSet, c.Zone == TChipZone::Local) << c.Name;
        if (c.OldJournal) j.ZoneRecorded = false;
        os.Pass(c.RestoreNs - c.StartNs);
        os.RealNs = UtcNs(1999, 12, 31, 23, 59, 50);
        os.Rtc = TCivilTime{2000, 1, 1, 0, 0, 30};
        const TZone zone(c.TzAtRestore);
        std::vector<TRefusal> refusals;
        EXPECT_TRUE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); })) << c.Name;
        EXPECT_EQ(os.RealNs / NsPerSecond, (c.RestoreNs + ChipTurnWaitNs) / NsPerSecond) << c.Name;
        // The chip never turns here: the restore waits its whole time, then sets the nearest second.
        TCivilTime back = c.ChipBack;
        back.Second += 1;
        EXPECT_TRUE(SameTime(os.Rtc, back)) << c.Name << ": " << os.Rtc.Day << " " << os.Rtc.Hour << ":" << os.Rtc.Minute
                                            << ":" << os.Rtc.Second;
        // The zone in effect is the process's again.
        EXPECT_STREQ(std::getenv("TZ"), c.TzAtRestore) << c.Name;
    }
}

TEST(RealTime, JournalNumbersAreCheckedAgainstTheirBounds) {
    const int64_t boot = 5 * NsPerSecond;
    const struct {
        int64_t RealMinusBoot, Error;
        bool Sound;
    } cases[] = {
        {-boot, 0, true},                                       // 1970-01-01 00:00:00
        {-boot - 1, 0, false},                                  // before it
        {LastRealS * NsPerSecond - boot, 0, true},              // 2261-12-31 23:59:59
        {(LastRealS + 1) * NsPerSecond - boot, 0, false},
        {INT64_MAX, 0, false},                                  // past 64 bits with the boot clock
        {INT64_MIN, 0, false},
        {0, ChipErrorBoundS, true},
        {0, -ChipErrorBoundS, true},
        {0, ChipErrorBoundS + 1, false},
        {0, INT64_MIN, false},
    };
    for (const auto& c : cases) {
        const TJournal j = hosttest::UtcJournal("boot", c.RealMinusBoot, c.Error);
        EXPECT_EQ(JournalValuesProblem(j, boot).empty(), c.Sound) << c.RealMinusBoot << " " << c.Error;
    }
}

// A chip in a form the driver misreads is read and set through the ports in its own form.
TEST(RealTime, AChipTheDriverCannotServeIsReadAndSetInItsOwnForm) {
    for (const uint8_t b : {uint8_t(0x06), uint8_t(0x00), uint8_t(0x04)}) {
        TFakeHostOs os;
        os.RealNs = UtcNs(2026, 12, 24, 22, 0, 0);
        os.Cmos[pc::cmos::RegB] = b;
        WriteChipTime(CmosOf(os), TCivilTime{2026, 12, 24, 21, 0, 0});  // an hour slow
        os.Rtc = TCivilTime{2045, 1, 1, 0, 0, 0};                           // what the driver would make of it
        TJournal j;
        ASSERT_EQ(CaptureRealTime(os, CmosOf(os), "boot", TChipZone::Utc, false, j), 0) << int(b);
        EXPECT_EQ(j.ChipErrorS, -3600) << int(b);
        EXPECT_EQ(os.RtcReads, 0) << "the driver was not asked";
        os.Pass(10 * NsPerSecond);
        WriteChipTime(CmosOf(os), TCivilTime{1999, 12, 31, 23, 59, 50});
        std::vector<TRefusal> refusals;
        EXPECT_TRUE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); })) << int(b);
        EXPECT_EQ(os.RtcSets, 0) << "nor told to set it";
        EXPECT_EQ(os.CmosIndex, pc::cmos::RegD) << "register D selected, as the refresh leaves it";
        TCivilTime back;
        ASSERT_TRUE(ReadChipTime(CmosOf(os), back)) << int(b);
        // The chip never turns here: the nearest second once the wait is over, an hour slow.
        EXPECT_TRUE(SameTime(back, TCivilTime{2026, 12, 24, 21, 0, 11})) << int(b) << ": " << back.Hour << ":" << back.Minute
                                                                          << ":" << back.Second;
        EXPECT_EQ(os.Cmos[pc::cmos::RegB], b);
    }
}

// The registers a journal recorded go back before the time, and one that will not is a refusal.
TEST(RealTime, RecordedRegistersGoBackFirstAndAreChecked) {
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    os.Rtc = TCivilTime{2026, 12, 24, 10, 0, 0};
    os.Cmos[pc::cmos::RegSecondsAlarm] = 0x30;
    TJournal j;
    ASSERT_EQ(CaptureRealTime(os, CmosOf(os), "boot", TChipZone::Utc, true, j), 0);
    ASSERT_TRUE(j.RegistersRecorded);
    EXPECT_EQ(j.Registers, (TChipRegisters{0x26, 0x02, 0x30, 0x00, 0x00}));
    // A script stopped the divider, went binary and set an alarm.
    os.Cmos[pc::cmos::RegA] = 0x70;
    os.Cmos[pc::cmos::RegB] = 0x06;
    os.Cmos[pc::cmos::RegHoursAlarm] = 0x15;
    std::vector<TRefusal> refusals;
    EXPECT_TRUE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(os.Cmos[pc::cmos::RegA], 0x26);
    EXPECT_EQ(os.Cmos[pc::cmos::RegB], 0x02);
    EXPECT_EQ(os.Cmos[pc::cmos::RegHoursAlarm], 0x00);
    EXPECT_EQ(os.Cmos[pc::cmos::RegSecondsAlarm], 0x30);
    EXPECT_EQ(os.RtcSets, 2) << "BCD again: both sets through the driver";

    // A chip that keeps register B as it is.
    struct TStubbornB : TFakeHostOs {
        void OutByte(uint16_t Port, uint8_t Value) override {
            if (Port == 0x71 && CmosIndex == pc::cmos::RegB) return;
            TFakeHostOs::OutByte(Port, Value);
        }
    } stubborn;
    stubborn.RealNs = os.RealNs;
    stubborn.Cmos[pc::cmos::RegB] = 0x06;
    refusals.clear();
    EXPECT_FALSE(RestoreRealTime(stubborn, CmosOf(stubborn), j, refusals, [&](int64_t Ns) { stubborn.Pass(Ns); }));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].Clock, "register B of the clock chip");
    EXPECT_EQ(refusals[0].Error, EIO);
}

// A chip the driver cannot read (a year it refuses, as a script may leave it) is given the real
// second first; then the restore waits for its turn as for any other.
TEST(RealTime, AChipTheDriverCannotReadIsMadeReadableThenSetAtItsTurn) {
    struct TUnreadableUntilSet : TFakeHostOs {
        int ReadRtc(TCivilTime& Time) override { return RtcSets == 0 ? EINVAL : TFakeHostOs::ReadRtc(Time); }
    } os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0, 200'000'000);
    const TJournal j = hosttest::UtcJournal("boot", os.RealNs - os.BootNs);
    const int64_t turnBoot = os.BootNs + 300'000'000;
    os.BeforeRtcRead = [turnBoot](TFakeHostOs& o) {
        if (o.BootNs >= turnBoot && o.Rtc.Second == 0) o.Rtc.Second = 1;
    };
    std::vector<TRefusal> refusals;
    EXPECT_TRUE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
    EXPECT_GE(os.BootNs, turnBoot);
    EXPECT_LT(os.BootNs, turnBoot + 2 * ChipPollNs);
    EXPECT_EQ(os.RtcSets, 2);
    EXPECT_TRUE(SameTime(os.Rtc, TCivilTime{2026, 12, 24, 10, 0, 1})) << os.Rtc.Second;
}

namespace {
// A chip that runs on the boot clock: its second turns every whole second after TurnBootNs, and a set
// keeps that phase, but for the first set, which moves it by FirstSetMovesNs.
struct TRunningChip : TFakeHostOs {
    int64_t TurnBootNs = 0, FirstSetMovesNs = 0;
    int64_t BaseS = 0;  // the chip's count at TurnBootNs

    int64_t Turns() const { return (BootNs - TurnBootNs) / NsPerSecond; }
    int ReadRtc(TCivilTime& Time) override {
        ++RtcReads;
        Time = ChipAt((BaseS + Turns()) * NsPerSecond, 0);
        return 0;
    }
    int SetRtc(const TCivilTime& Time) override {
        // A second less is the same phase, and keeps the turn behind the boot clock.
        if (RtcSets++ == 0) TurnBootNs += FirstSetMovesNs - NsPerSecond;
        BaseS = UtcNs(Time.Year, Time.Month, Time.Day, Time.Hour, Time.Minute, Time.Second) / NsPerSecond - Turns();
        return 0;
    }
    // How far the chip's time, with the part of a second its phase holds, is from the real time.
    int64_t ErrorNs() const { return (BaseS * NsPerSecond + BootNs - TurnBootNs) - RealNs; }
};
} // namespace

// The chip is put back within half a second of the real time, plus the reads' own lag, whatever
// its phase, also when a set moves that phase, as QEMU's chip does when it leaves a time before 1970.
TEST(RealTime, TheChipGoesBackWithinHalfASecondWhereverItsPhase) {
    for (const int64_t moveMs : {0, 290, 710}) {
        for (int64_t phaseMs = 0; phaseMs < 1000; phaseMs += 50) {
            TRunningChip os;
            os.RealNs = UtcNs(2026, 6, 15, 12, 0, 0, 200'000'000);
            const TJournal j = hosttest::UtcJournal("boot", os.RealNs - os.BootNs);
            os.TurnBootNs = os.BootNs - phaseMs * 1'000'000;
            os.FirstSetMovesNs = moveMs * 1'000'000;
            os.BaseS = UtcNs(1950, 1, 1, 0, 0, 0) / NsPerSecond;
            std::vector<TRefusal> refusals;
            EXPECT_TRUE(RestoreRealTime(os, CmosOf(os), j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
            EXPECT_LE(std::llabs(os.ErrorNs()), NsPerSecond / 2 + 2 * ChipPollNs)
                << "phase " << phaseMs << " ms, a set moves it " << moveMs << " ms: " << os.ErrorNs() / 1'000'000 << " ms";
        }
    }
}

TEST(RealTime, OnlyRefusalsOfAClockTheExactRestoreDidNotPutBackStand) {
    const TRefusal chipRead{ChipClockName, "RTC_RD_TIME", EINVAL}, chipSet{ChipClockName, "RTC_SET_TIME", EBUSY},
        system{SystemClockName, "clock_settime", EPERM};
    EXPECT_TRUE(StillRefused({chipRead}, {}).empty());
    EXPECT_TRUE(StillRefused({chipRead}, {system}).empty());
    const std::vector<TRefusal> standing = StillRefused({chipRead, system}, {chipSet});
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0].Call, "RTC_RD_TIME");
}
