#pragma once
// POWER.EXE's multiplex interface, INT 2Fh:
//   5400h  installation check: BX = 504Dh ("PM"), CF = 0.
//   5401h  BH = 00h: BL = state, AX = 0000h. BH = 01h: BL becomes the state when bits 2 to 7 are
//          clear (AX = 0000h); otherwise AX = 0087h, CF = 1 and the state stays. Any other BH:
//          AX = 0001h (no such function), CF = 1.
// Without the driver, or for any other AX, the registers come back unchanged.

#include <cstdint>

#include "machine/seam/Machine.h"

namespace pc {

class TPowerDriver {
public:
    TPowerDriver(bool Loaded, uint8_t InitialState) : Installed(Loaded), State(InitialState) {}

    void Interrupt(TRegisters& Regs);

private:
    bool Installed;
    uint8_t State;
};

} // namespace pc
