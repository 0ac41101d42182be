// The chip's status registers and timing: power-on state, the UIP window, SET, the divider,
// the flags of register C, register D, the index with its NMI bit, and contents that are not BCD.

#include "PcFixture.h"

#include <algorithm>

class RtcRegisters : public PcFixture {
protected:
    void SetUp() override { Boot({1999, 12, 31, 23, 59, 0}); }
    bool Uip() { return (Pc->PeekCmos(0x0A) & 0x80) != 0; }
    uint8_t Seconds() { return Pc->PeekCmos(0x00); }

    // The update cycle begun by the divider's edge at EdgeNs, at the power-on rate of 1024 Hz: UIP
    // from tBUC (244 us) before the edge, the periodic flag on it, the new second and UF at the end
    // of the cycle, tUC (1984 us) after it.
    void ExpectCycleAt(int64_t EdgeNs, uint8_t Before) {
        At(EdgeNs - 300'000);
        Cmos(0x0C);
        struct { int64_t at; bool uip, next; uint8_t flags; } steps[] = {
            {-244'001, false, false, 0x00}, {-244'000, true, false, 0x00}, {-1, true, false, 0x00},
            {0, true, false, 0x40},         {1'983'999, true, false, 0x40}, {1'984'000, false, true, 0x50},
        };
        for (const auto& s : steps) {
            At(EdgeNs + s.at);
            EXPECT_EQ(Uip(), s.uip) << "edge " << s.at << " ns";
            EXPECT_EQ(Seconds(), s.next ? uint8_t(Before + 1) : Before) << "edge " << s.at << " ns";
            EXPECT_EQ(Pc->PeekCmos(0x0C) & 0x50, s.flags) << "edge " << s.at << " ns";
        }
    }
};

TEST_F(RtcRegisters, PowerOnState) {
    struct { uint8_t reg, value; } cases[] = {
        {0x00, 0x00}, {0x02, 0x59}, {0x04, 0x23}, {0x06, 0x06}, {0x07, 0x31}, {0x08, 0x12}, {0x09, 0x99},
        {0x0A, 0x26}, {0x0B, 0x02}, {0x0C, 0x00}, {0x0D, 0x80}, {0x32, 0x19},
    };
    for (const auto& c : cases) EXPECT_EQ(Pc->PeekCmos(c.reg), c.value) << "register " << int(c.reg);
    Boot({2000, 2, 29, 8, 5, 9});
    EXPECT_EQ(Pc->PeekCmos(0x32), 0x20);
    EXPECT_EQ(Pc->PeekCmos(0x09), 0x00);
    EXPECT_EQ(Pc->PeekCmos(0x06), 0x03); // Tuesday
}

// Power-on at phase 0: the second has just begun, its cycle's edge tUC back; UIP is up for
// tBUC + tUC = 2228 us before each new second.
TEST_F(RtcRegisters, UipIsSetFor2228MicrosecondsBeforeEachNewSecond) {
    struct { int64_t at; bool uip; uint8_t seconds; } cases[] = {
        {0, false, 0x00},
        {Second - 2'228'000 - 1, false, 0x00},
        {Second - 2'228'000, true, 0x00},
        {Second - 1, true, 0x00},
        {Second, false, 0x01},
        {2 * Second - 2'228'001, false, 0x01},
        {2 * Second - 1'000, true, 0x01},
        {2 * Second, false, 0x02},
    };
    for (const auto& c : cases) {
        At(c.at);
        EXPECT_EQ(Uip(), c.uip) << "at " << c.at;
        EXPECT_EQ(Seconds(), c.seconds) << "at " << c.at;
    }
}

TEST_F(RtcRegisters, PowerOnPartWayIntoASecondBringsTheFirstUpdateSooner) {
    Boot({1999, 12, 31, 23, 59, 0}, 700 * Ms); // the last edge 700 ms ago
    EXPECT_FALSE(Uip());
    ExpectCycleAt(300 * Ms, 0x00);
    ExpectCycleAt(1300 * Ms, 0x01);
}

TEST_F(RtcRegisters, PowerOnInsideAnUpdateCycleTakesItAsEnded) {
    Boot({1999, 12, 31, 23, 59, 0}, Ms);
    EXPECT_FALSE(Uip());
    EXPECT_EQ(Seconds(), 0x00);
    ExpectCycleAt(Second - 1'984'000, 0x00);
}

TEST_F(RtcRegisters, SetStopsUpdatesAndKeepsTheDividerPhase) {
    At(Second / 2);
    SetCmos(0x0B, 0x82);
    At(3 * Second - 1000);
    EXPECT_FALSE(Uip()) << "no update in progress while SET";
    EXPECT_EQ(Seconds(), 0x00) << "no updates while SET";
    SetCmos(0x00, 0x30); // writes go straight in
    At(3 * Second + Second / 2);
    SetCmos(0x0B, 0x02);
    EXPECT_EQ(Seconds(), 0x30) << "the seconds spent in SET are lost";
    At(4 * Second - 1000);
    EXPECT_TRUE(Uip()) << "the next update comes at the old whole-second phase";
    EXPECT_EQ(Seconds(), 0x30);
    At(4 * Second);
    EXPECT_EQ(Seconds(), 0x31);
}

// A cycle begins at the edge only with SET low; SET going low inside one does not bring its time.
TEST_F(RtcRegisters, SetLowOnlyAfterAnEdgeSkipsThatUpdate) {
    constexpr int64_t Edge = 500 * Ms, Tuc = 1'984'000;
    struct { const char* name; int64_t setAt, clearAt, newSecondAt; } cases[] = {
        {"cleared while UIP leads the edge", Edge - 100 * Ms, Edge - 100'000, Edge + Tuc},
        {"cleared inside the cycle", Edge - 100 * Ms, Edge + Ms, Edge + Second + Tuc},
        {"set and cleared inside the cycle", Edge + 500'000, Edge + Ms, Edge + Second + Tuc},
        {"cleared just after the cycle", Edge - 100 * Ms, Edge + Tuc + 1000, Edge + Second + Tuc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock = pc::TManualClock();
        Boot({1999, 12, 31, 23, 59, 0}, 500 * Ms); // edges at 500 ms and every second on
        At(c.setAt);
        SetCmos(0x0B, 0x82);
        At(c.clearAt);
        SetCmos(0x0B, 0x02);
        if (c.newSecondAt > Edge + Second) {
            At(std::max(Edge + Tuc, Clock.NowNs()));
            EXPECT_FALSE(Uip());
            EXPECT_EQ(Seconds(), 0x00);
        }
        At(c.newSecondAt - 1);
        EXPECT_TRUE(Uip());
        EXPECT_EQ(Seconds(), 0x00);
        At(c.newSecondAt);
        EXPECT_EQ(Seconds(), 0x01);
    }
}

TEST_F(RtcRegisters, DividerResetHoldsTheChipAndRestartsHalfASecondLater) {
    At(200 * Ms);
    SetCmos(0x0A, 0x76); // 11x: reset
    At(5 * Second);
    EXPECT_EQ(Seconds(), 0x00);
    EXPECT_FALSE(Uip());
    EXPECT_EQ(Pc->PeekCmos(0x0A), 0x76);
    At(5 * Second + 200 * Ms);
    SetCmos(0x0A, 0x26);
    const int64_t release = Clock.NowNs() - 1000; // the write's instant, before its bus cost
    At(release + 497'772'000);
    EXPECT_FALSE(Uip()) << "the first cycle begins half a second after the release, not ends there";
    ExpectCycleAt(release + 500 * Ms, 0x00);
    ExpectCycleAt(release + 1500 * Ms, 0x01);
}

TEST_F(RtcRegisters, RewritingARunningDividerKeepsItsPhase) {
    At(300 * Ms);
    SetCmos(0x0A, 0x2F); // new rate, divider still 010
    At(Second);
    EXPECT_EQ(Seconds(), 0x01);
}

TEST_F(RtcRegisters, SetGoingHighClearsUie) {
    struct { uint8_t first, second, readBack; } cases[] = {
        {0x12, 0x92, 0x82}, // SET rises: UIE goes
        {0x02, 0x92, 0x82}, // with the same write
        {0x82, 0x92, 0x92}, // SET already high: UIE can be set
        {0x92, 0x12, 0x12}, // SET falling keeps it
        {0x02, 0x12, 0x12},
    };
    for (const auto& c : cases) {
        Boot({1999, 12, 31, 23, 59, 0});
        SetCmos(0x0B, c.first);
        SetCmos(0x0B, c.second);
        EXPECT_EQ(Cmos(0x0B), c.readBack) << std::hex << int(c.first) << " then " << int(c.second);
    }
}

TEST_F(RtcRegisters, UpdateFlagAndItsInterruptRequest) {
    SetCmos(0x0A, 0x20); // no periodic flag
    Cmos(0x0C);
    At(Second - 1);
    EXPECT_EQ(Pc->PeekCmos(0x0C), 0x00);
    At(Second);
    EXPECT_EQ(Pc->PeekCmos(0x0C), 0x10) << "UF without UIE: no IRQF";
    EXPECT_EQ(Pc->PeekCmos(0x0C), 0x10) << "peeking does not clear";
    SetCmos(0x0B, 0x12);
    EXPECT_EQ(Cmos(0x0C), 0x90) << "IRQF as soon as flag and enable are both set";
    EXPECT_EQ(Cmos(0x0C), 0x00) << "reading C clears it";
    SetCmos(0x0C, 0xF0);
    EXPECT_EQ(Cmos(0x0C), 0x00) << "C is read-only";
}

TEST_F(RtcRegisters, AlarmFlagWithDontCareBytes) {
    struct { uint8_t sec, min, hour; int64_t firstMatch; } cases[] = {
        {0x05, 0x59, 0x23, 5 * Second},   // 23:59:05
        {0xC0, 0xFF, 0xC3, Second},       // every second
        {0x00, 0xC0, 0xC0, 60 * Second},  // at second 00
        {0x00, 0x00, 0x00, 60 * Second},  // midnight
        {0x30, 0x00, 0x23, -1},           // 23:00:30 has gone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.hour) << ':' << int(c.min) << ':' << int(c.sec));
        Clock = pc::TManualClock();
        Boot({1999, 12, 31, 23, 59, 0});
        SetCmos(0x01, c.sec);
        SetCmos(0x03, c.min);
        SetCmos(0x05, c.hour);
        SetCmos(0x0B, 0x22); // AIE
        if (c.firstMatch < 0) {
            At(3000 * Second);
            EXPECT_EQ(Pc->PeekCmos(0x0C) & 0xA0, 0);
            continue;
        }
        At(c.firstMatch - 1);
        EXPECT_EQ(Pc->PeekCmos(0x0C) & 0xA0, 0);
        At(c.firstMatch);
        EXPECT_EQ(Pc->PeekCmos(0x0C) & 0xA0, 0xA0);
    }
}

TEST_F(RtcRegisters, PeriodicFlagFollowsTheRateBits) {
    struct { uint8_t rate; int64_t periodNs; } cases[] = {
        {0x0F, 500 * Ms}, {0x0E, 250 * Ms}, {0x0A, 15'625'000}, {0x06, 976'563}, {0x03, 122'071}, {0x01, 3'906'250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << int(c.rate));
        Clock = pc::TManualClock();
        Boot({1999, 12, 31, 23, 59, 0}, 500 * Ms); // an edge half a second back: periods fall from power-on
        SetCmos(0x0B, 0x42); // PIE
        SetCmos(0x0A, uint8_t(0x20 | c.rate));
        At(c.periodNs);
        Cmos(0x0C); // the flag from the first period is gone
        const int64_t start = Clock.NowNs();
        At(start + c.periodNs - 10'000);
        EXPECT_EQ(Cmos(0x0C) & 0xC0, 0) << "no edge less than a period after one";
        At(start + c.periodNs + 10);
        EXPECT_EQ(Cmos(0x0C) & 0xC0, 0xC0);
    }
    SetCmos(0x0A, 0x20);
    Cmos(0x0C);
    At(Clock.NowNs() + 10 * Second);
    EXPECT_EQ(Pc->PeekCmos(0x0C) & 0x40, 0) << "rate 0: no periodic flag";
}

TEST_F(RtcRegisters, RegisterDAndTheIndex) {
    SetCmos(0x0D, 0x00);
    EXPECT_EQ(Cmos(0x0D), 0x80) << "D reads 80h and ignores writes";
    Pc->OutPort(0x70, 0x8A);
    EXPECT_TRUE(Pc->NmiMasked());
    EXPECT_EQ(Pc->InPort(0x71) & 0x7F, 0x26) << "bit 7 of the index does not select";
    Pc->OutPort(0x70, 0x32);
    EXPECT_FALSE(Pc->NmiMasked());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Pc->InPort(0x71), 0x19) << "the selection holds";
    Pc->OutPort(0x71, 0x20);
    EXPECT_EQ(Pc->InPort(0x71), 0x20);
    SetCmos(0x7F, 0xA5);
    EXPECT_EQ(Cmos(0x7F), 0xA5) << "plain CMOS RAM";
}

// Contents that are not valid: read as tens x 10 + units, step by one, wrap past the last value.
TEST_F(RtcRegisters, InvalidContentsAreCountedByTheDocumentedRule) {
    struct { const char* name; uint8_t reg, value; uint8_t expectReg, expected; } cases[] = {
        {"seconds 5Ah wrap", 0x00, 0x5A, 0x00, 0x00},
        {"seconds 5Ah carry", 0x00, 0x5A, 0x02, 0x00},  // 23:59 -> 00:00
        {"seconds 0Ah", 0x00, 0x0A, 0x00, 0x11},
        {"seconds 1Fh", 0x00, 0x1F, 0x00, 0x26},
        {"seconds FFh", 0x00, 0xFF, 0x00, 0x00},
        {"hour 25h untouched", 0x04, 0x25, 0x04, 0x25}, // until a carry reaches it
        {"month 13h", 0x08, 0x13, 0x08, 0x13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock = pc::TManualClock();
        Boot({2003, 4, 30, 23, 59, 0});
        SetCmos(c.reg, c.value);
        if (c.reg != 0x00) SetCmos(0x00, 0x30);
        At(Second);
        EXPECT_EQ(Pc->PeekCmos(c.expectReg), c.expected);
    }
    // A full carry through bad hour and month bytes.
    Clock = pc::TManualClock();
    Boot({2003, 4, 30, 23, 59, 59});
    SetCmos(0x04, 0x25);
    SetCmos(0x08, 0x13); // counts 31 days, then wraps to January of the next year
    SetCmos(0x07, 0x31);
    At(Second);
    EXPECT_EQ(Pc->PeekCmos(0x04), 0x00);
    EXPECT_EQ(Pc->PeekCmos(0x07), 0x01);
    EXPECT_EQ(Pc->PeekCmos(0x08), 0x01);
    EXPECT_EQ(Pc->PeekCmos(0x09), 0x04);
}
