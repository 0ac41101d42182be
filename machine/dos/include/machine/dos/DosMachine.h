#pragma once
// The PC the program runs on under DOS, behind the same seam as the emulated PC and the Linux
// host: the ports by the processor's own in and out, the BIOS, DOS and the power driver by their
// real-mode interrupts through the platform's gate.
//
// Interrupts are always off in protected mode, so DisableInterrupts changes nothing and an
// index/data pair is never split. EnableInterrupts is a trip through the gate when an interrupt
// is pending: the chip's update-in-progress retries enable interrupts at every failed try, and a
// tick pending there is served, not lost. Never a real sti: in protected mode IRQ 0 would come
// as exception 8.

#include "machine/dos/DosPlatform.h"
#include "machine/seam/Machine.h"

namespace pc::dospc {

class TDosMachine : public TMachine {
public:
    explicit TDosMachine(TDosPlatform& APlatform) : Platform(APlatform) {}

    uint8_t InPort(uint16_t Port) override { return Platform.InByte(Port); }
    void OutPort(uint16_t Port, uint8_t Value) override { Platform.OutByte(Port, Value); }
    void DisableInterrupts() override {}
    void EnableInterrupts() override { Platform.ServeInterrupts(); }
    void IoDelay(unsigned Instructions) override { Platform.NoOps(Instructions); }
    void Interrupt(uint8_t Vector, TRegisters& Regs) override;

    // The BIOS's tick count, as DOS's clock follows it; its midnight flag is left to DOS.
    uint32_t TickCount() { return Platform.TickCount(); }

private:
    TDosPlatform& Platform;
};

} // namespace pc::dospc
