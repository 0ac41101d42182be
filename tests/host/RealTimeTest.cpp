#include "pc/host/RealTime.h"

#include <gtest/gtest.h>

#include "FakeHostOs.h"

using namespace pc::host;
using hosttest::TFakeHostOs;
using hosttest::UtcNs;

namespace {

// The chip reading of a UTC moment moved by Offset seconds.
TRtcTime ChipAt(int64_t Ns, int64_t Offset) {
    const time_t s = time_t(Ns / NsPerSecond + Offset);
    std::tm t{};
    gmtime_r(&s, &t);
    return TRtcTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

bool SameTime(const TRtcTime& A, const TRtcTime& B) {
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
        ASSERT_EQ(CaptureRealTime(os, "boot", j), 0);
        EXPECT_EQ(j.ChipMinusLocalS, c.Kept) << c.ChipLag;
        EXPECT_EQ(j.RealMinusBoottimeNs, os.RealNs - os.BootNs);
        EXPECT_EQ(j.BootId, "boot");
    }
}

TEST(RealTime, CaptureWithoutTheChipFails) {
    TFakeHostOs os;
    os.ReadRtcError = EIO;
    TJournal j;
    EXPECT_EQ(CaptureRealTime(os, "boot", j), EIO);
}

TEST(RealTime, RestoreFromTheBoottimeAnchor) {
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0, 250'000'000);
    const int64_t trueStart = os.RealNs;
    os.Rtc = ChipAt(os.RealNs, -3600);
    TJournal j;
    ASSERT_EQ(CaptureRealTime(os, "boot", j), 0);

    // The simulation moves both clocks far away while 95.5 s of real time pass.
    os.RealNs = UtcNs(1999, 12, 31, 23, 59, 50);
    os.Rtc = ChipAt(os.RealNs, 0);
    os.Pass(95'500'000'000);
    const int64_t restoreBoot = os.BootNs;
    // The chip turns its second 300 ms after the restore begins.
    const int64_t turnBoot = restoreBoot + 300'000'000;
    os.BeforeRtcRead = [turnBoot](TFakeHostOs& o) {
        if (o.BootNs >= turnBoot && o.Rtc.Year == 1999) o.Rtc.Second = 55;
    };
    std::vector<TRefusal> refusals;
    EXPECT_TRUE(RestoreRealTime(os, j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
    EXPECT_TRUE(refusals.empty());
    // The system clock from the anchor; the chip at its turn with the nearest real second, on its
    // own offset: at 10:01:36.05 real, 09:01:36.
    EXPECT_GE(os.BootNs, turnBoot);
    EXPECT_LT(os.BootNs, turnBoot + 2 * ChipPollNs);
    EXPECT_EQ(os.RealNs, trueStart + 95'500'000'000 + (os.BootNs - restoreBoot));
    EXPECT_TRUE(SameTime(os.Rtc, TRtcTime{2026, 12, 24, 9, 1, 36})) << os.Rtc.Hour << ":" << os.Rtc.Minute << ":" << os.Rtc.Second;
}

TEST(RealTime, RestoreDoesNotWaitLongForAChipThatNeverTurns) {
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    os.Rtc = ChipAt(UtcNs(1999, 12, 31, 23, 59, 50), 0);
    const TJournal j{"boot", os.RealNs - os.BootNs, 0};
    const int64_t start = os.BootNs;
    std::vector<TRefusal> refusals;
    EXPECT_TRUE(RestoreRealTime(os, j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
    EXPECT_LE(os.BootNs - start, ChipTurnWaitNs + ChipPollNs);
    EXPECT_EQ(os.Rtc.Year, 2026);
}

TEST(RealTime, RestoreReportsEachRefusalAndStillTriesTheChip) {
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    TJournal j{"boot", os.RealNs - os.BootNs, 0};
    os.SetRealtimeError = EPERM;
    os.SetRtcError = EBUSY;
    std::vector<TRefusal> refusals;
    EXPECT_FALSE(RestoreRealTime(os, j, refusals, [&](int64_t Ns) { os.Pass(Ns); }));
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].Clock, SystemClockName);
    EXPECT_EQ(refusals[0].Error, EPERM);
    EXPECT_EQ(refusals[1].Clock, ChipClockName);
    EXPECT_EQ(refusals[1].Error, EBUSY);
}

TEST(RealTime, ChipFieldsFollowTheLocalZone) {
    setenv("TZ", "XYZ-2", 1);
    tzset();
    const time_t s = time_t(UtcNs(1999, 12, 31, 23, 0, 0) / NsPerSecond);
    const TRtcTime local = ChipTimeAt(s, 0), utc = ChipTimeAt(s, -7200);
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_TRUE(SameTime(local, TRtcTime{2000, 1, 1, 1, 0, 0}));
    EXPECT_TRUE(SameTime(utc, TRtcTime{1999, 12, 31, 23, 0, 0}));
}
