/*
 * Passes each platform call straight on to its dos32 counterpart, with only the no-op delay and
 * the tick read done here.
 */
#include "machine/dos/Dos32Platform.h"

#include "platform/dos32/Dos32.h"
#include "platform/dos32/PcPorts.h"

namespace pc::dospc {

uint8_t TDos32Platform::InByte(uint16_t Port) { return ::dos32::InByte(Port); }

void TDos32Platform::OutByte(uint16_t Port, uint8_t Value) { ::dos32::OutByte(Port, Value); }

void TDos32Platform::Interrupt(uint8_t Vector, ::dos32::TRealRegs& Regs) { ::dos32::Interrupt(Vector, Regs); }

void TDos32Platform::ServeInterrupts() { ::dos32::ServeInterrupts(); }

// Volatile keeps the compiler from dropping the nops; the loop's own instructions come on top, so
// Count is a minimum.
void TDos32Platform::NoOps(unsigned Count) {
    for (unsigned i = 0; i < Count; ++i) asm volatile("nop");
}

uint32_t TDos32Platform::TickCount() {
    // One 32-bit read with interrupts off: the timer's handler cannot tear it.
    return *static_cast<volatile uint32_t*>(::dos32::LinearToPointer(BDA_TIMER_TICKS));
}

} // namespace pc::dospc
