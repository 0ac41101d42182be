#pragma once
// A PC of the late 1990s whose clocks all run on one time source: the MC146818 behind ports 70h
// and 71h, the timer tick with the BIOS count, the BIOS time services (INT 1Ah), the DOS clock
// (INT 21h 2Ah to 2Dh) and POWER.EXE (INT 2Fh).
//
// Bus costs, spent on the time source: each port access 1 us (also the BIOS's own accesses);
// IoDelay(n) n x 0.1 us. Other ports read FFh and ignore writes. Bit 7 of a byte written to
// port 70h is the NMI mask; the other seven select the chip's register until the next write.

#include <cstdint>

#include "pc/Bios.h"
#include "pc/Calendar.h"
#include "pc/Dos.h"
#include "pc/Machine.h"
#include "pc/PowerDriver.h"
#include "pc/Rtc146818.h"
#include "pc/TimeSource.h"
#include "pc/TimerTick.h"

namespace pc {

struct TPcConfig {
    TCivilTime Boot{2000, 1, 1, 0, 0, 0}; // the chip's local date and time at power-on
    int64_t BootPhaseNs = 0;              // how far into that second power-on is (0: at its start)
    bool PowerDriverLoaded = true;
    uint8_t PowerState = 0x02;
};

class TEmulatedPc : public TMachine {
public:
    static constexpr int64_t PortAccessNs = 1000;
    static constexpr int64_t IoDelayNsPerInstruction = 100;

    // Power-on at time.NowNs(). Boot fields out of range are brought into it (years to 1900..2099,
    // then month, day and time clamped); a boot year outside DOS's 1980..2099 starts DOS at
    // 1 January 1980.
    TEmulatedPc(TTimeSource& time, const TPcConfig& config);

    uint8_t InPort(uint16_t port) override;
    void OutPort(uint16_t port, uint8_t value) override;
    void DisableInterrupts() override { InterruptFlag = false; }
    void EnableInterrupts() override { InterruptFlag = true; }
    void IoDelay(unsigned instructions) override;
    void Interrupt(uint8_t vector, TRegisters& regs) override;

    // The instant at which the DOS time's seconds value (INT 21h 2Ch, DH) next changes, judged
    // from the BIOS count as it runs now.
    int64_t NextDosSecondChangeNs();

    // For tests, without side effects and without bus cost.
    uint8_t PeekCmos(uint8_t reg);
    uint32_t PeekTicks();
    bool InterruptsEnabled() const { return InterruptFlag; }
    bool NmiMasked() const { return NmiMask; }

private:
    TEmulatedPc(TTimeSource& time, const TPcConfig& config, int64_t nowNs, const TCivilTime& boot, int64_t phaseNs);

    TTimeSource& Time;
    TRtc146818 Rtc;
    TTimerTick Tick;
    TBios Bios;
    TDos Dos;
    TPowerDriver Power;
    bool InterruptFlag = true;
    bool NmiMask = false;
};

} // namespace pc
