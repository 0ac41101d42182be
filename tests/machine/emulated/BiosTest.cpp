// The timer tick, the BIOS count with its midnights and wrap, and INT 1Ah 00h to 05h.

#include "PcFixture.h"

namespace {
uint32_t CountOf(const pc::TRegisters& r) { return uint32_t(r.CX) << 16 | r.DX; }
constexpr int64_t TickNs = 54'925'402; // 65536 / 1193182 s, rounded up to a nanosecond
} // namespace

class Bios : public PcFixture {};

TEST_F(Bios, CountAtPowerOnIsTheChipsTimeOfDayInTicks) {
    // Converted as DOS converts a time it is given, so DOS reads the power-on time or just less.
    struct { pc::TCivilTime boot; int64_t phase; uint32_t count; } cases[] = {
        {{2000, 1, 1, 0, 0, 0}, 0, 0},
        {{2000, 1, 1, 1, 0, 0}, 0, 65543},
        {{2000, 1, 1, 12, 0, 0}, 0, 786520},
        {{2000, 1, 1, 23, 59, 59}, 0, 1573021},
        {{2000, 1, 1, 0, 0, 0}, 999 * Ms, 18},
    };
    for (const auto& c : cases) {
        Boot(c.boot, c.phase);
        EXPECT_EQ(Pc->PeekTicks(), c.count) << c.boot.Hour << ':' << c.boot.Minute << ':' << c.boot.Second;
    }
}

TEST_F(Bios, TicksRunAt1193182Over65536ASecondFromPowerOn) {
    Boot({2000, 1, 1, 0, 0, 0});
    struct { int64_t at; uint32_t count; } cases[] = {
        {TickNs - 1, 0}, {TickNs, 1}, {Second, 18}, {3600 * Second, 65543}, {10 * 3600 * Second, 655434},
    };
    for (const auto& c : cases) {
        At(c.at);
        EXPECT_EQ(Pc->PeekTicks(), c.count) << "at " << c.at;
    }
}

TEST_F(Bios, ReadCountReportsAndClearsTheMidnightsPassed) {
    struct { int64_t wait; uint8_t midnights; } cases[] = {
        {2 * Second, 1}, {Second / 2, 0}, {3 * Day, 3}, {300 * Day, 0xFF},
    };
    for (const auto& c : cases) {
        Clock = pc::TManualClock();
        Boot({1999, 12, 31, 23, 59, 59});
        At(c.wait);
        const pc::TRegisters first = Int1A(0x0000);
        EXPECT_EQ(first.AL(), c.midnights) << "after " << c.wait / Second << " s";
        EXPECT_LT(CountOf(first), 0x1800B0u);
        EXPECT_EQ(Int1A(0x0000).AL(), 0) << "the read cleared them";
    }
}

TEST_F(Bios, CountWrapsAt1800B0) {
    Boot({2000, 1, 1, 12, 0, 0});
    Int1A(0x0100, 0x0018, 0x00AF);
    EXPECT_EQ(CountOf(Int1A(0x0000)), 0x1800AFu);
    At(Clock.NowNs() + TickNs);
    const pc::TRegisters r = Int1A(0x0000);
    EXPECT_EQ(CountOf(r), 0u);
    EXPECT_EQ(r.AL(), 1);
}

TEST_F(Bios, SetCountClearsMidnightsAndTakesADayOrMoreModuloADay) {
    Boot({1999, 12, 31, 23, 59, 59});
    At(2 * Second);
    Int1A(0x0100, 0x0001, 0x0000);
    const pc::TRegisters r = Int1A(0x0000);
    EXPECT_EQ(r.AL(), 0);
    EXPECT_EQ(CountOf(r), 0x10000u);
    Int1A(0x0100, 0x0018, 0x00B5);
    EXPECT_EQ(CountOf(Int1A(0x0000)), 5u);
}

TEST_F(Bios, SetAndReadTheClockRoundTrip) {
    Boot({2026, 5, 6, 7, 8, 9});
    At(Second / 4);
    const pc::TRegisters setDate = Int1A(0x0500, 0x2000, 0x0229);
    EXPECT_FALSE(setDate.CF);
    const pc::TRegisters setTime = Int1A(0x0300, 0x2359, 0x5501);
    EXPECT_FALSE(setTime.CF);
    EXPECT_EQ(Pc->PeekCmos(0x0B), 0x03) << "SET released, DSE from DL bit 0, the form kept";

    const pc::TRegisters date = Int1A(0x0400);
    EXPECT_EQ(date.CX, 0x2000);
    EXPECT_EQ(date.DX, 0x0229);
    EXPECT_FALSE(date.CF);
    const pc::TRegisters time = Int1A(0x0200);
    EXPECT_EQ(time.CX, 0x2359);
    EXPECT_EQ(time.DX, 0x5501);
    EXPECT_FALSE(time.CF);

    At(Second + Second / 4);
    EXPECT_EQ(Int1A(0x0200).DH(), 0x56) << "the chip runs on from the time set";
}

TEST_F(Bios, ClockServicesLeaveTheirLastRegisterSelected) {
    Boot({2026, 5, 6, 7, 8, 9});
    struct { uint16_t ax, cx, dx; uint8_t selected; } cases[] = {
        {0x0200, 0, 0, 0x0B}, {0x0300, 0x1200, 0x0000, 0x0B}, {0x0400, 0, 0, 0x32}, {0x0500, 0x2000, 0x0101, 0x0B},
    };
    for (const auto& c : cases) {
        Pc->OutPort(0x70, 0x0D);
        Int1A(c.ax, c.cx, c.dx);
        EXPECT_EQ(Pc->InPort(0x71), Pc->PeekCmos(c.selected)) << "AH=" << (c.ax >> 8);
    }
}

TEST_F(Bios, ReadDateTakesTheCenturyByteAsItStands) {
    Boot({2000, 1, 1, 0, 0, 5});
    Pc->OutPort(0x70, 0x32);
    Pc->OutPort(0x71, 0x19);
    EXPECT_EQ(Int1A(0x0400).CX, 0x1900);
}

TEST_F(Bios, ReadsInsideTheUpdateWindowWaitForTheNewSecond) {
    Boot({2000, 1, 1, 0, 0, 5});
    At(Second - Ms);
    const pc::TRegisters r = Int1A(0x0200);
    EXPECT_FALSE(r.CF);
    EXPECT_EQ(r.DH(), 0x06);
    EXPECT_GE(Clock.NowNs(), Second) << "the wait polled register A until the update";
}

TEST_F(Bios, RegistersComeBackInTheChipsForm) {
    Boot({2000, 1, 1, 13, 45, 30});
    Pc->OutPort(0x70, 0x0B);
    Pc->OutPort(0x71, 0x06); // binary, 24-hour
    Int1A(0x0300, 0x0D2D, 0x1E00); // 13:45:30 in binary
    const pc::TRegisters r = Int1A(0x0200);
    EXPECT_EQ(r.CX, 0x0D2D);
    EXPECT_EQ(r.DH(), 0x1E);
}

// A time source that never moves: the chip stays inside its update window for good.
namespace {
class TFrozenClock : public pc::TTimeSource {
public:
    explicit TFrozenClock(int64_t at) : At(at) {}
    int64_t NowNs() override { return At; }
    void Spend(int64_t) override {}

private:
    int64_t At;
};
} // namespace

TEST_F(Bios, ClockServicesTimeOutWithCarryWhenUipNeverClears) {
    TFrozenClock frozen(0);
    pc::TPcConfig config;
    config.Boot = {2000, 1, 1, 0, 0, 5};
    config.BootPhaseNs = Second - 100'000; // 100 us before an edge: power-on inside the UIP window
    pc::TEmulatedPc pc(frozen, config);
    for (uint16_t ax : {0x0200, 0x0300, 0x0400, 0x0500}) {
        pc::TRegisters r;
        r.AX = ax;
        r.CX = 0x1234;
        r.DX = 0x5678;
        pc.Interrupt(0x1A, r);
        EXPECT_TRUE(r.CF) << "AH=" << (ax >> 8);
        EXPECT_EQ(r.CX, 0x1234);
        EXPECT_EQ(r.DX, 0x5678);
    }
    EXPECT_EQ(pc.PeekCmos(0x00), 0x05) << "nothing was written";
    EXPECT_EQ(pc.PeekCmos(0x0B), 0x02);
}

TEST_F(Bios, UnknownFunctionsSetCarry) {
    Boot({2000, 1, 1, 0, 0, 5});
    const pc::TRegisters r = Int1A(0x0900, 0x1111, 0x2222);
    EXPECT_TRUE(r.CF);
    EXPECT_EQ(r.CX, 0x1111);
}
