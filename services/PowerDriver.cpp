#include "PowerDriver.h"

namespace {

constexpr uint16_t InstallCheck = 0x5400;
constexpr uint16_t StateFunction = 0x5401;
constexpr uint16_t DriverSignature = 0x504D;
constexpr uint8_t GetSubfunction = 0x00;
constexpr uint8_t SetSubfunction = 0x01;

pc::TRegisters CallPower(pc::TMachine& M, uint16_t AX, uint16_t BX) {
    pc::TRegisters R;
    R.AX = AX;
    R.BX = BX;
    M.Interrupt(pc::MultiplexVector, R);
    return R;
}

} // namespace

bool PowerInstalled(pc::TMachine& M) {
    return CallPower(M, InstallCheck, 0).BX == DriverSignature;
}

uint8_t GetPowerState(pc::TMachine& M) {
    return CallPower(M, StateFunction, pc::TRegisters::Pack(GetSubfunction, 0)).BL();
}

void SetPowerState(pc::TMachine& M, uint8_t State) {
    CallPower(M, StateFunction, pc::TRegisters::Pack(SetSubfunction, State));
}
