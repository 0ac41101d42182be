#include "machine/dos/DosMachine.h"

namespace pc::dospc {

void TDosMachine::Interrupt(uint8_t Vector, TRegisters& Regs) {
    // The calls behind the seam take and give the four 16-bit registers and the carry only; the
    // segment registers stay 0, as none of them passes a pointer.
    ::dos32::TRealRegs real;
    real.Eax = Regs.AX;
    real.Ebx = Regs.BX;
    real.Ecx = Regs.CX;
    real.Edx = Regs.DX;
    Platform.Interrupt(Vector, real);
    Regs.AX = uint16_t(real.Eax);
    Regs.BX = uint16_t(real.Ebx);
    Regs.CX = uint16_t(real.Ecx);
    Regs.DX = uint16_t(real.Edx);
    Regs.CF = real.Carry();
}

} // namespace pc::dospc
