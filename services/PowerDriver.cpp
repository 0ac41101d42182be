#include "services/PowerDriver.h"

namespace services {

namespace {

pc::TRegisters CallPower(pc::TMachine& M, uint16_t AX, uint16_t BX) {
    pc::TRegisters r;
    r.AX = AX;
    r.BX = BX;
    M.Interrupt(pc::MultiplexVector, r);
    return r;
}

} // namespace

bool PowerInstalled(pc::TMachine& M) {
    return CallPower(M, pc::power::InstallCheck, 0).BX == pc::power::Signature;
}

uint8_t GetPowerState(pc::TMachine& M) {
    return CallPower(M, pc::power::StateFunction, pc::TRegisters::Pack(pc::power::GetState, 0)).BL();
}

bool SetPowerState(pc::TMachine& M, uint8_t State) {
    return CallPower(M, pc::power::StateFunction, pc::TRegisters::Pack(pc::power::SetState, State)).CF;
}

} // namespace services
