#pragma once
// What the real-PC runners (PCMON.COM, pcmon.img) have of a C++ runtime: port bytes, software
// interrupts, text formatting, 64-bit division by a 32-bit number (freestanding/Divide64.h, which
// the 32-bit DOS programs share), and the memory functions g++ may call. Everything lives in one
// 64 KB segment that CS, DS, ES and SS all hold.

#include <stddef.h>
#include <stdint.h>

#include "freestanding/Divide64.h"

namespace rt16 {

struct TRegs {
    uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
    uint16_t ES = 0; // returned only
    uint8_t CF = 0;
};
static_assert(sizeof(TRegs) == 12 && offsetof(TRegs, ES) == 8 && offsetof(TRegs, CF) == 10,
              "Interrupt16.S reads and writes these offsets");

inline uint8_t In(uint16_t Port) {
    uint8_t v;
    asm volatile("inb %w1, %b0" : "=a"(v) : "Nd"(Port));
    return v;
}
inline void Out(uint16_t Port, uint8_t Value) { asm volatile("outb %b0, %w1" : : "a"(Value), "Nd"(Port)); }
inline void DisableInterrupts() { asm volatile("cli" ::: "memory"); }
inline void EnableInterrupts() { asm volatile("sti" ::: "memory"); }

// AX BX CX DX in (ES is ours); AX BX CX DX ES CF out.
void Interrupt(uint8_t Vector, TRegs& Regs);
TRegs Interrupt(uint8_t Vector, uint16_t AX, uint16_t BX = 0, uint16_t CX = 0, uint16_t DX = 0);

// A byte at a physical address below 1 MB (the BIOS's data and ROM).
uint8_t PeekByte(uint32_t Address);
void PokeByte(uint32_t Address, uint8_t Value);

// Text into a buffer; each returns the characters written.
size_t FormatHex(char* Out, uint32_t Value, int Digits);
size_t FormatDecimal(char* Out, uint64_t Value);
size_t Length(const char* Text);

// A pointer as the offset in our segment that a DOS or BIOS call takes.
inline uint16_t Offset(const void* Pointer) { return uint16_t(reinterpret_cast<uintptr_t>(Pointer)); }

} // namespace rt16
