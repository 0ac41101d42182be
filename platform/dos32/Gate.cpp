// The C++ side of the gate: one call at a time through the assembly's register record, the
// program's stack checked on every call, and NMIs that came during a call passed on after it.
#include "Platform.h"

extern "C" {
volatile uint8_t dos32_gate_busy, dos32_nmi_pending;
void Dos32ReflectNmi();
}

namespace dos32 {
namespace {

// The stack's last 64 bytes hold a mark: overwritten, the program went deeper between two calls.
// A call this close to the bottom is an overflow too: what runs until the next call needs room.
constexpr uint32_t StackMark = 0x5AFE57AC;
constexpr unsigned StackMarkWords = 16;
constexpr uint32_t StackReserve = 2048;
bool StackChecked;
uint16_t NmiCount;
alignas(16) uint8_t Transfer[16 * 1024];
TTransferBuffer TransferInfo;
TServeHook ServeHook;

uint32_t* StackBottom() { return reinterpret_cast<uint32_t*>(__pm_stack_base); }

bool StackOverflowed() {
    uint32_t here;
    asm("mov %%esp, %0" : "=r"(here));
    bool overflowed = here < reinterpret_cast<uint32_t>(__pm_stack_base) + StackReserve;
    for (unsigned i = 0; i < StackMarkWords; ++i)
        overflowed |= StackBottom()[i] != StackMark;
    return overflowed;
}

void Pass(uint32_t request, TRealRegs& regs) {
    if (StackChecked && StackOverflowed())
        RuntimeError("stack overflow");
    dos32_gate_busy = 1;
    asm volatile("" : : : "memory");
    dos32_gate_regs = regs;
    dos32_gate(request);
    regs = dos32_gate_regs;
    asm volatile("" : : : "memory");
    dos32_gate_busy = 0;
    while (dos32_nmi_pending) {
        dos32_nmi_pending = 0;
        Dos32ReflectNmi();
    }
}

} // namespace

void StartStackCheck() {
    for (unsigned i = 0; i < StackMarkWords; ++i)
        StackBottom()[i] = StackMark;
    StackChecked = true;
}

void StopStackCheck() { StackChecked = false; }

void Interrupt(uint8_t vector, TRealRegs& regs) { Pass(vector, regs); }

void Idle() {
    TRealRegs regs;
    Pass(GateIdle, regs);
}

void SetServeHook(TServeHook hook) { ServeHook = hook; }

void ServeInterrupts() {
    if (ServeHook)
        ServeHook();
    // The slave's requests reach the master's request register on the cascade line.
    OutByte(PIC_MASTER_COMMAND, PIC_OCW3_READ_IRR);
    if ((InByte(PIC_MASTER_COMMAND) & ~InByte(PIC_MASTER_DATA)) == 0) return;
    TRealRegs regs;
    Pass(GateServe, regs);
}

const TTransferBuffer& TransferBuffer() {
    if (!TransferInfo.Data)
        TransferInfo = {Transfer, sizeof Transfer, uint16_t(PointerToLinear(Transfer) >> 4)};
    return TransferInfo;
}

uint16_t NmisReflected() { return NmiCount; }

} // namespace dos32

void Dos32ReflectNmi() {
    ++dos32::NmiCount;
    dos32::TRealRegs regs;
    dos32::Pass(DOS32_NMI_VECTOR, regs);
}
