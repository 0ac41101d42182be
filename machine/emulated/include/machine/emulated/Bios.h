#pragma once
// The BIOS time services, INT 1Ah:
//   00h  CX:DX = ticks since midnight, AL = midnights passed since the last 00h (at most FFh);
//        the read clears them.
//   01h  sets the count from CX:DX (a day or more is taken modulo a day) and clears the midnights.
//   02h  CH:CL:DH = hour:minute:second, DL = the chip's DSE bit.
//   03h  sets hour:minute:second from CH:CL:DH, DSE from DL bit 0.
//   04h  CH = century byte 32h as it stands, CL = year, DH = month, DL = day.
//   05h  sets them from CH, CL, DH, DL (the century into byte 32h).
// 02h to 05h go through ports 70h and 71h of the machine like any program, so they leave their
// last register selected. They first wait for the chip to leave its update (CF = 1, nothing done,
// when it does not within UipWaitTries reads of register A) and hold SET in register B while they
// write. Registers come back in the chip's current form (BCD or not); on success CF = 0.
// Other functions come back with CF = 1 and the registers unchanged.

#include <cstdint>
#include <initializer_list>

#include "machine/emulated/Pinned.h"
#include "machine/emulated/TimeSource.h"
#include "machine/emulated/TimerTick.h"
#include "machine/seam/Machine.h"

namespace pc {

class TBios : TPinned {
public:
    // Two port accesses of 1 us per try: about 8 ms, several update windows.
    static constexpr unsigned UipWaitTries = 4000;

    // Machine carries the port accesses; Timer is the count the timer interrupt keeps, read at
    // the instants of Clock.
    TBios(TMachine& Machine, TTimerTick& Timer, TTimeSource& Clock) : Bus(Machine), Tick(Timer), Time(Clock) {}

    void Interrupt(TRegisters& Regs);

private:
    using TChipService = void (TBios::*)(TRegisters&);
    struct TCmosWrite {
        uint8_t Reg, Value;
    };

    void ReadCount(TRegisters& Regs);
    void SetCount(TRegisters& Regs);
    // Runs Service once the chip is out of its update, then CF = 0; CF = 1 when it stays in it.
    void AfterUpdate(TRegisters& Regs, TChipService Service);
    void ReadTime(TRegisters& Regs);
    void SetTime(TRegisters& Regs);
    void ReadDate(TRegisters& Regs);
    void SetDate(TRegisters& Regs);

    bool WaitForUpdateEnd();
    uint8_t ReadCmos(uint8_t Reg);
    void WriteCmos(uint8_t Reg, uint8_t Value);
    // Writes with SET held in register B, then leaves B as it was without SET and ClearedBits,
    // with AddedBits.
    void WriteHeld(std::initializer_list<TCmosWrite> Writes, uint8_t ClearedBits, uint8_t AddedBits);

    TMachine& Bus;
    TTimerTick& Tick;
    TTimeSource& Time;
};

} // namespace pc
