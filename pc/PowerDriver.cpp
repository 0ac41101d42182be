#include "pc/PowerDriver.h"

namespace pc {

void TPowerDriver::Interrupt(TRegisters& regs) {
    if (!Loaded) return;
    if (regs.AX == 0x5400) {
        regs.BX = Signature;
        regs.CF = false;
    } else if (regs.AX == 0x5401) {
        if (regs.BH() == 0x00) {
            regs.SetBL(State);
            regs.AX = 0x0000;
            regs.CF = false;
        } else if (regs.BH() == 0x01 && (regs.BL() & 0xFC) == 0) {
            State = regs.BL();
            regs.AX = 0x0000;
            regs.CF = false;
        } else {
            regs.AX = regs.BH() == 0x01 ? 0x0087 : 0x0001;
            regs.CF = true;
        }
    }
}

} // namespace pc
