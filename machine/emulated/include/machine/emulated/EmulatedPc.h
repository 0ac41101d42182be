#pragma once
// A PC of the late 1990s whose clocks all run on one time source, put together from its parts:
// the port bus with the MC146818 behind ports 70h and 71h, the timer tick with the BIOS count,
// the BIOS time services (INT 1Ah), the DOS clock (INT 21h 2Ah to 2Dh) and POWER.EXE (INT 2Fh).
//
// Bus costs, spent on the time source: each port access 1 us (also the BIOS's own accesses);
// IoDelay(n) n x 0.1 us.

#include <cstdint>

#include "machine/emulated/Bios.h"
#include "machine/emulated/CmosPorts.h"
#include "machine/emulated/Dos.h"
#include "machine/emulated/Pinned.h"
#include "machine/emulated/PortBus.h"
#include "machine/emulated/PowerDriver.h"
#include "machine/emulated/Rtc146818.h"
#include "machine/emulated/TimeSource.h"
#include "machine/emulated/TimerTick.h"
#include "machine/rules/Calendar.h"
#include "machine/seam/Machine.h"

namespace pc {

struct TPcConfig {
    TCivilTime Boot{2000, 1, 1, 0, 0, 0}; // the chip's local date and time at power-on
    int64_t BootPhaseNs = 0;              // how far into that second power-on is (0: at its start)
    bool PowerDriverLoaded = true;
    uint8_t PowerState = power::StateStd;
    // Set by BootConfigAt when the local time it was given lay outside DOS's years.
    bool BootClamped = false;
};

// A power-on at that local instant, brought to the nearest moment DOS can hold (1980-01-01
// 00:00:00 or 2099-12-31 23:59:59, for the chip and DOS alike) when it lies outside DOS's years.
TPcConfig BootConfigAt(const TLocalInstant& Local);

class TEmulatedPc : public TMachine, TPinned {
public:
    static constexpr int64_t PortAccessNs = 1000;
    static constexpr int64_t IoDelayNsPerInstruction = 100;

    // Power-on at Clock.NowNs(). Boot fields out of range are brought into it (years to
    // 1900..2099, then month, day and time clamped); a boot year outside DOS's 1980..2099 starts
    // DOS at 1 January 1980.
    TEmulatedPc(TTimeSource& Clock, const TPcConfig& Config);

    uint8_t InPort(uint16_t Port) override;
    void OutPort(uint16_t Port, uint8_t Value) override;
    void DisableInterrupts() override { InterruptFlag = false; }
    void EnableInterrupts() override { InterruptFlag = true; }
    void IoDelay(unsigned Instructions) override;
    void Interrupt(uint8_t Vector, TRegisters& Regs) override;

    // Moves every clock by DeltaNs at once, as a time daemon sets a PC: the chip's date and time
    // (by its own calendar, its updates still on whole seconds of the moved time), the BIOS count
    // (midnights passed forwards are reported by the next INT 1Ah 00h, so DOS's date follows) and
    // DOS's date, which also goes back by the midnights a move backwards undoes and forwards by
    // those past the FFh one read reports. No port is accessed and no bus time is spent; the
    // chip's selected register stays.
    void MoveClocks(int64_t DeltaNs);

    // The instant at which the DOS time's seconds value (INT 21h 2Ch, DH) next changes, judged
    // from the BIOS count as it runs now.
    int64_t NextDosSecondChangeNs();

    // Power-on: the instant on the time source, and the chip's local time then as it was taken.
    int64_t PowerOnNs() const { return PoweredOnNs; }
    TLocalInstant PowerOnLocal() const { return Booted; }

    // The chip's interrupt line, IRQ 8: raised while IRQF is set. No bus cost, and register C
    // keeps its flags.
    bool Irq8Raised();

    // For tests, without side effects and without bus cost.
    uint8_t PeekCmos(uint8_t Reg);
    uint32_t PeekTicks();
    bool InterruptsEnabled() const { return InterruptFlag; }
    bool NmiMasked() const { return Cmos.NmiMasked(); }

private:
    TEmulatedPc(TTimeSource& Clock, const TPcConfig& Config, int64_t NowNs, const TLocalInstant& Boot);

    TTimeSource& Time;
    int64_t PoweredOnNs;
    TLocalInstant Booted;
    TRtc146818 Rtc;
    TCmosPorts Cmos;
    TPortBus Ports;
    TTimerTick Tick;
    TBios Bios;
    TDos Dos;
    TPowerDriver Power;
    bool InterruptFlag = true;
};

} // namespace pc
