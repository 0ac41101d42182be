#pragma once
// The BIOS time services, INT 1Ah:
//   00h  CX:DX = ticks since midnight, AL = midnights passed since the last 00h (at most FFh);
//        the read clears them.
//   01h  sets the count from CX:DX (a day or more is taken modulo a day) and clears the midnights.
//   02h  CH:CL:DH = hour:minute:second, DL = the chip's DSE bit.
//   03h  sets hour:minute:second from CH:CL:DH, DSE from DL bit 0.
//   04h  CH = century byte 32h as it stands, CL = year, DH = month, DL = day.
//   05h  sets them from CH, CL, DH, DL (the century into byte 32h).
// 02h to 05h go through ports 70h and 71h like any program, so they leave their last register
// selected. They first wait for the chip to leave its update (CF = 1, nothing done, when it does
// not within UipWaitTries reads of register A) and hold SET in register B while they write.
// Registers come back in the chip's current form (BCD or not); on success CF = 0.
// Other functions come back with CF = 1 and the registers unchanged.

#include <cstdint>

#include "pc/Machine.h"
#include "pc/TimeSource.h"
#include "pc/TimerTick.h"

namespace pc {

class TBios {
public:
    // Two port accesses of 1 us per try: about 8 ms, several update windows.
    static constexpr unsigned UipWaitTries = 4000;

    TBios(TMachine& bus, TTimerTick& tick, TTimeSource& time) : Bus(bus), Tick(tick), Time(time) {}

    void Interrupt(TRegisters& regs);

private:
    void ReadCount(TRegisters& regs);
    void SetCount(TRegisters& regs);
    void ReadTime(TRegisters& regs);
    void SetTime(TRegisters& regs);
    void ReadDate(TRegisters& regs);
    void SetDate(TRegisters& regs);

    bool WaitForUpdateEnd();
    uint8_t ReadCmos(uint8_t reg);
    void WriteCmos(uint8_t reg, uint8_t value);

    TMachine& Bus;
    TTimerTick& Tick;
    TTimeSource& Time;
};

} // namespace pc
