#pragma once
// The platform's own calls behind TDosPlatform: built for DOS only.

#include "machine/dos/DosPlatform.h"

namespace pc::dospc {

class TDos32Platform : public TDosPlatform {
public:
    uint8_t InByte(uint16_t Port) override;
    void OutByte(uint16_t Port, uint8_t Value) override;
    void Interrupt(uint8_t Vector, ::dos32::TRealRegs& Regs) override;
    void ServeInterrupts() override;
    void NoOps(unsigned Count) override;
    uint32_t TickCount() override;
};

} // namespace pc::dospc
