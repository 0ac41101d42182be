#pragma once
// What the DOS machine needs of the 32-bit DOS platform, as an interface: the real calls on DOS
// (Dos32Platform.h), a fake in the tests on Linux.

#include <stdint.h>

#include "platform/dos32/RealRegs.h"

namespace pc::dospc {

class TDosPlatform {
public:
    virtual ~TDosPlatform() = default;
    virtual uint8_t InByte(uint16_t Port) = 0;
    virtual void OutByte(uint16_t Port, uint8_t Value) = 0;
    // A real-mode INT Vector with the registers both ways.
    virtual void Interrupt(uint8_t Vector, ::dos32::TRealRegs& Regs) = 0;
    // Lets the interrupts the controllers hold be served in real mode.
    virtual void ServeInterrupts() = 0;
    // Count no-op instructions.
    virtual void NoOps(unsigned Count) = 0;
    // The BIOS's tick count in its data area, read without taking its midnight flag.
    virtual uint32_t TickCount() = 0;
};

} // namespace pc::dospc
