#pragma once
// An emulated PC on a manual clock, with the port and interrupt traffic the tests need.

#include <gtest/gtest.h>

#include <memory>

#include "pc/EmulatedPc.h"
#include "pc/TimeSource.h"

class PcFixture : public ::testing::Test {
protected:
    static constexpr int64_t Ms = 1'000'000;
    static constexpr int64_t Second = 1'000'000'000;
    static constexpr int64_t Day = 86'400 * Second;

    void Boot(pc::TCivilTime when, int64_t phaseNs = 0) {
        pc::TPcConfig config;
        config.Boot = when;
        config.BootPhaseNs = phaseNs;
        Pc = std::make_unique<pc::TEmulatedPc>(Clock, config);
    }

    uint8_t Cmos(uint8_t reg) {
        Pc->OutPort(pc::CmosIndexPort, reg);
        return Pc->InPort(pc::CmosDataPort);
    }
    void SetCmos(uint8_t reg, uint8_t value) {
        Pc->OutPort(pc::CmosIndexPort, reg);
        Pc->OutPort(pc::CmosDataPort, value);
    }

    pc::TRegisters Int(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        pc::TRegisters r;
        r.AX = ax;
        r.BX = bx;
        r.CX = cx;
        r.DX = dx;
        Pc->Interrupt(vector, r);
        return r;
    }
    pc::TRegisters Int1A(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) { return Int(0x1A, ax, 0, cx, dx); }
    pc::TRegisters Int21(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) { return Int(0x21, ax, 0, cx, dx); }

    // Moves the clock to that instant after power-on (power-on is at 0).
    void At(int64_t ns) {
        ASSERT_GE(ns, Clock.NowNs()) << "time does not run backwards";
        Clock.Advance(ns - Clock.NowNs());
    }

    pc::TManualClock Clock;
    std::unique_ptr<pc::TEmulatedPc> Pc;
};
