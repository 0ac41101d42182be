#pragma once
// What a 32-bit DOS program of this platform sees of it. The program defines `int main()`; the
// start-up has by then checked the processor, sized memory, entered protected mode with
// interrupts off and run the static constructors. Returning from main runs the static
// destructors and ends the program with main's value as its status.
//
// Addresses: the program's pointers are offsets from its load address. Conventional memory,
// the BIOS data area and text memory are reached by LinearToPointer. Interrupts are off in
// protected mode: a stretch of work between two calls through the gate (Interrupt, Idle) must
// stay well under one timer tick (55 ms), or the BIOS's tick count falls behind.

#include <stddef.h>
#include <stdint.h>

#include "platform/dos32/ExitStatus.h"
#include "platform/dos32/RealRegs.h"

namespace dos32 {

// Calls real-mode interrupt `vector` with the registers of `regs`, and leaves in it what the
// handler answered. Interrupts are on while the handler runs.
void Interrupt(uint8_t vector, TRealRegs& regs);
// The same with the four general registers given (the others 0) and the answer returned.
inline TRealRegs Interrupt(uint8_t vector, uint32_t eax, uint32_t ebx = 0, uint32_t ecx = 0, uint32_t edx = 0) {
    TRealRegs regs;
    regs.Eax = eax;
    regs.Ebx = ebx;
    regs.Ecx = ecx;
    regs.Edx = edx;
    Interrupt(vector, regs);
    return regs;
}

// Halts the processor in real mode with interrupts on until the next interrupt (sti; hlt), for
// a program that waits for input.
void Idle();

// For long work between two calls: when an interrupt controller holds a request of an unmasked
// line (a timer tick, a key), goes down to real mode to let it be served and comes back; else
// costs three port accesses. Called at least once a tick, no tick is lost.
void ServeInterrupts();
// Called at every ServeInterrupts first (nullptr: none): where a program that times itself can
// sample its clock often during long work it did not write.
using TServeHook = void (*)();
void SetServeHook(TServeHook hook);

// A buffer in conventional memory for the calls that take a far pointer: Data from protected
// mode, Segment:0 from real mode.
struct TTransferBuffer {
    uint8_t* Data;
    uint32_t Size;
    uint16_t Segment;
};
const TTransferBuffer& TransferBuffer();

inline constexpr uint32_t FarToLinear(uint16_t segment, uint16_t offset) { return uint32_t(segment) * 16 + offset; }
void* LinearToPointer(uint32_t linear);
uint32_t PointerToLinear(const void* pointer);

// The text screen: B8000h, or B0000h in the monochrome mode 7 (by the BIOS's current mode).
volatile uint16_t* TextMemory();

inline uint8_t InByte(uint16_t port) {
    uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}
inline void OutByte(uint16_t port, uint8_t value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }

// The program's last word after a CPU exception or a runtime error: called once, after the
// screen is given back and the one line is printed, before the program ends. It may call the
// gate. A fault inside it ends the program at once.
using TEmergencyHook = void (*)();
void SetEmergencyHook(TEmergencyHook hook);

// Ends the program as returning from main does: static destructors, then `status`.
[[noreturn]] void Exit(int status);
// Ends the program as a CPU exception does, with "Runtime error: <what>" and its own status.
[[noreturn]] void RuntimeError(const char* what);

// The command tail as DOS gave it (its leading blank kept), NUL-terminated.
const char* CommandTail();
uint16_t PspSegment();

struct TMemoryInfo {
    uint32_t HeapBytes; // what DOS gave the heap, after the image and its stacks
    uint32_t FreeBytes;
    uint32_t LargestFree;
};
TMemoryInfo Memory();

// How often the platform's real-mode handlers were called: INT 1Bh (Ctrl+Break at the BIOS),
// INT 23h (DOS's Ctrl+C), INT 24h (critical errors, each failed).
struct TBreakCounts {
    uint16_t Break, CtrlC, CriticalError;
};
TBreakCounts BreakCounts();

// How many NMIs arrived in protected mode and were passed on to real mode's INT 2.
uint16_t NmisReflected();

} // namespace dos32
