#pragma once
// What the platform's own parts share: the start-up's and the gate's data (assembly), the
// linker script's symbols, and the calls between the C++ parts. Not for programs.

#include <stdint.h>

#include "platform/dos32/Dos32.h"
#include "Heap.h"
#include "platform/dos32/PcPorts.h"

extern "C" {
// Start-up (Startup.S).
extern uint32_t dos32_load_linear;
extern uint16_t dos32_psp_segment, dos32_memory_top_segment;
extern uint32_t dos32_saved_vectors[3]; // far pointers, in the order of dos32::PlatformVectors
extern uint8_t dos32_vectors_taken;
extern volatile uint16_t dos32_break_count, dos32_ctrl_c_count, dos32_critical_count;
// Gate (Gate.S), and its state the NMI entry reads.
extern dos32::TRealRegs dos32_gate_regs;
void dos32_gate(uint32_t request);
extern volatile uint8_t dos32_gate_busy, dos32_nmi_pending;
// The exception entry's copy of the frame: vector, error code, EIP.
extern uint32_t dos32_fault_frame[3];
// The linker script's.
extern char __image_end[], __pm_stack_base[], __fault_stack_top[];
extern void (*__init_array_start[])(), (*__init_array_end[])();
extern void (*__fini_array_start[])(), (*__fini_array_end[])();
}

namespace dos32 {

inline constexpr uint8_t PlatformVectors[3] = {VECTOR_BIOS_BREAK, VECTOR_DOS_BREAK, VECTOR_CRITICAL_ERROR};
inline constexpr uint32_t GateIdle = 0x100;  // the gate's request: halt instead of calling a vector
inline constexpr uint32_t GateServe = 0x200; // or only take the interrupts pending

THeap& ProgramHeap();
void StartHeap();
void StartStackCheck();
// The fault's way out runs on the fault stack, below the program's.
void StopStackCheck();
void SaveScreenState();
void GiveScreenBack();
// Writes to standard error through DOS.
void WriteError(const char* text);
// The vectors back as the start-up found them, then the status to DOS.
[[noreturn]] void Quit(int status);

} // namespace dos32
