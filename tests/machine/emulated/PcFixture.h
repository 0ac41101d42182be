/*
 * Lets a test boot a machine, set its clock to an exact nanosecond and talk to it through ports
 * and interrupts. Boot has to come first, since the other machine helpers go through Pc. Booting
 * again replaces the machine but leaves Clock where it is, so a test that counts from zero assigns
 * a new clock beforehand.
 */
#pragma once
// An emulated PC on a manual clock, with the port and interrupt traffic the tests need.

#include <gtest/gtest.h>

#include <memory>

#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"

class PcFixture : public ::testing::Test {
protected:
    static constexpr int64_t Ms = 1'000'000;
    static constexpr int64_t Second = pc::NsPerSecond;
    static constexpr int64_t Day = 86'400 * Second;

    void Boot(pc::TCivilTime When, int64_t PhaseNs = 0) {
        pc::TPcConfig config;
        config.Boot = When;
        config.BootPhaseNs = PhaseNs;
        Pc = std::make_unique<pc::TEmulatedPc>(Clock, config);
    }

    // A real port read with its side effects: reading register C this way clears its flags, unlike
    // PeekCmos.
    uint8_t Cmos(uint8_t Reg) {
        Pc->OutPort(pc::CmosIndexPort, Reg);
        return Pc->InPort(pc::CmosDataPort);
    }
    void SetCmos(uint8_t Reg, uint8_t Value) {
        Pc->OutPort(pc::CmosIndexPort, Reg);
        Pc->OutPort(pc::CmosDataPort, Value);
    }

    pc::TRegisters Int(uint8_t Vector, uint16_t AX, uint16_t BX = 0, uint16_t CX = 0, uint16_t DX = 0) {
        pc::TRegisters r;
        r.AX = AX;
        r.BX = BX;
        r.CX = CX;
        r.DX = DX;
        Pc->Interrupt(Vector, r);
        return r;
    }
    pc::TRegisters Int1A(uint16_t AX, uint16_t CX = 0, uint16_t DX = 0) { return Int(0x1A, AX, 0, CX, DX); }
    pc::TRegisters Int21(uint16_t AX, uint16_t CX = 0, uint16_t DX = 0) { return Int(0x21, AX, 0, CX, DX); }

    // Moves the clock to that instant after power-on (power-on is at 0).
    void At(int64_t Ns) {
        ASSERT_GE(Ns, Clock.NowNs()) << "time does not run backwards";
        // Port traffic itself takes clock time, so the step is worked out from the present
        // instant.
        Clock.Advance(Ns - Clock.NowNs());
    }

    pc::TManualClock Clock;
    std::unique_ptr<pc::TEmulatedPc> Pc;
};
