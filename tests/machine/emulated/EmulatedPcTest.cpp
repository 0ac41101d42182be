// The machine as a whole: bus costs, other ports, the interrupt flag, the wake-up instant for the
// DOS second, a UIP wait on the system clock, and power-on with fields out of range.

#include "PcFixture.h"

class EmulatedPc : public PcFixture {
protected:
    void SetUp() override { Boot({2000, 1, 1, 12, 0, 0}); }
};

TEST_F(EmulatedPc, EveryBusAccessCostsVirtualTime) {
    struct { const char* name; void (*access)(pc::TEmulatedPc&); int64_t cost; } cases[] = {
        {"in 71", [](pc::TEmulatedPc& m) { m.InPort(0x71); }, 1000},
        {"out 70", [](pc::TEmulatedPc& m) { m.OutPort(0x70, 0x0A); }, 1000},
        {"in of another port", [](pc::TEmulatedPc& m) { m.InPort(0x61); }, 1000},
        {"delay of 3", [](pc::TEmulatedPc& m) { m.IoDelay(3); }, 300},
        {"interrupt flag", [](pc::TEmulatedPc& m) { m.DisableInterrupts(); m.EnableInterrupts(); }, 0},
        {"tick read", [](pc::TEmulatedPc& m) { pc::TRegisters r; m.Interrupt(0x1A, r); }, 0},
        {"BIOS time read: A once, three counters and B", [](pc::TEmulatedPc& m) {
             pc::TRegisters r;
             r.AX = 0x0200;
             m.Interrupt(0x1A, r);
         }, 10 * 1000},
    };
    for (const auto& c : cases) {
        const int64_t before = Clock.NowNs();
        c.access(*Pc);
        EXPECT_EQ(Clock.NowNs() - before, c.cost) << c.name;
    }
}

TEST_F(EmulatedPc, OtherPortsFloatAndIgnoreWrites) {
    Pc->OutPort(0x70, 0x32);
    Pc->OutPort(0x80, 0x55);
    Pc->OutPort(0x72, 0x00);
    EXPECT_EQ(Pc->InPort(0x80), 0xFF);
    EXPECT_EQ(Pc->InPort(0x70), 0xFF) << "the index is write-only";
    EXPECT_EQ(Pc->InPort(0x71), 0x20) << "and the selection survived";
}

TEST_F(EmulatedPc, InterruptFlag) {
    EXPECT_TRUE(Pc->InterruptsEnabled());
    Pc->DisableInterrupts();
    EXPECT_FALSE(Pc->InterruptsEnabled());
    Int(0x1A, 0x0200);
    EXPECT_FALSE(Pc->InterruptsEnabled()) << "a software interrupt returns the flag as it was";
    Pc->EnableInterrupts();
    EXPECT_TRUE(Pc->InterruptsEnabled());
}

TEST_F(EmulatedPc, UnhookedVectorsReturnTheRegistersUnchanged) {
    const pc::TRegisters r = Int(0x10, 0x1234, 0x5678, 0x9ABC, 0xDEF0);
    EXPECT_EQ(r.AX, 0x1234);
    EXPECT_EQ(r.BX, 0x5678);
    EXPECT_EQ(r.CX, 0x9ABC);
    EXPECT_EQ(r.DX, 0xDEF0);
    EXPECT_FALSE(r.CF);
    EXPECT_EQ(Int21(0x3000, 1, 2).AX, 0x3000);
}

TEST_F(EmulatedPc, NextDosSecondChangeIsWhenDhMoves) {
    struct { pc::TCivilTime boot; int64_t from; } cases[] = {
        {{2000, 1, 1, 12, 0, 0}, 0},
        {{2000, 1, 1, 12, 0, 0}, 400 * Ms},
        {{2000, 1, 1, 7, 31, 17}, 3 * Second + 1},
        {{1999, 12, 31, 23, 59, 59}, 0}, // the count's restart at midnight makes second 00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boot.Hour << ':' << c.boot.Minute << ':' << c.boot.Second << " +"
                                        << c.from);
        Clock = pc::TManualClock();
        Boot(c.boot);
        At(c.from);
        const int64_t due = Pc->NextDosSecondChangeNs();
        ASSERT_GT(due, Clock.NowNs());
        // DOS's second at any instant, read on a twin machine so this one is not disturbed.
        auto dosSecond = [&](int64_t at) {
            pc::TManualClock probe;
            pc::TPcConfig config;
            config.Boot = c.boot;
            pc::TEmulatedPc twin(probe, config);
            probe.Advance(at);
            pc::TRegisters r;
            r.AX = 0x2C00;
            twin.Interrupt(0x21, r);
            return r.DH();
        };
        EXPECT_EQ(dosSecond(due - 1), dosSecond(Clock.NowNs()));
        EXPECT_NE(dosSecond(due), dosSecond(due - 1));
        EXPECT_LE(due - Clock.NowNs(), Second + 60 * Ms);
    }
}

TEST_F(EmulatedPc, UipWaitOnTheSystemClockEndsBeforeItsTriesRunOut) {
    pc::TSystemClock host;
    pc::TPcConfig config;
    config.Boot = {2000, 1, 1, 12, 0, 0};
    config.BootPhaseNs = 999'900'000; // 100 us before the divider's edge: UIP is set
    pc::TEmulatedPc machine(host, config);
    machine.OutPort(0x70, 0x0A);
    ASSERT_TRUE(machine.InPort(0x71) & 0x80);
    int tries = 0;
    for (; tries < 16384; ++tries) {
        machine.OutPort(0x70, 0x0A);
        if (!(machine.InPort(0x71) & 0x80)) break;
    }
    EXPECT_LT(tries, 16384);
    EXPECT_EQ(machine.PeekCmos(0x00), 0x01);
}

TEST_F(EmulatedPc, PowerOnFieldsOutOfRangeAreBroughtIntoIt) {
    struct { pc::TCivilTime boot; uint8_t century, year, month, day, hour; int dosYear; } cases[] = {
        {{3000, 13, 40, 25, 61, 99}, 0x20, 0x99, 0x12, 0x31, 0x23, 2099},
        {{1800, 2, 30, 12, 0, 0}, 0x19, 0x00, 0x02, 0x28, 0x12, 1980},
        {{-5, -5, -5, -5, -5, -5}, 0x19, 0x00, 0x01, 0x01, 0x00, 1980},
    };
    for (const auto& c : cases) {
        Boot(c.boot, 5 * Second);
        EXPECT_EQ(Pc->PeekCmos(0x32), c.century);
        EXPECT_EQ(Pc->PeekCmos(0x09), c.year);
        EXPECT_EQ(Pc->PeekCmos(0x08), c.month);
        EXPECT_EQ(Pc->PeekCmos(0x07), c.day);
        EXPECT_EQ(Pc->PeekCmos(0x04), c.hour);
        EXPECT_EQ(Int21(0x2A00).CX, c.dosYear) << "DOS takes the chip's date, or 1980 outside its years";
    }
}
