/*
 * Answers the power driver's calls, chosen by the whole of AX. When not installed, or for another
 * AX, it leaves the registers untouched.
 */
#include "machine/emulated/PowerDriver.h"

namespace pc {

void TPowerDriver::Interrupt(TRegisters& Regs) {
    if (!Installed) return;
    if (Regs.AX == power::InstallCheck) {
        Regs.BX = power::Signature;
        Regs.CF = false;
    } else if (Regs.AX == power::StateFunction) {
        if (Regs.BH() == power::GetState) {
            Regs.SetBL(State);
            Regs.AX = power::Success;
            Regs.CF = false;
        } else if (Regs.BH() == power::SetState && (Regs.BL() & power::StateReservedBits) == 0) {
            State = Regs.BL();
            Regs.AX = power::Success;
            Regs.CF = false;
        } else {
            // Reached for a state with reserved bits, which leaves State as it was, or for an
            // unknown BH.
            Regs.AX = Regs.BH() == power::SetState ? power::ErrorBadState : power::ErrorNoFunction;
            Regs.CF = true;
        }
    }
}

} // namespace pc
