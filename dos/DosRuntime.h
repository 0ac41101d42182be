#pragma once
// What PCMON.COM has of a C++ runtime: port bytes, software interrupts, DOS's file handles,
// 64-bit division by a 32-bit number, and the memory functions g++ may call.

#include <stddef.h>
#include <stdint.h>

#include "Divide.h"

namespace dosrt {

struct TDosRegs {
    uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
    uint16_t ES = 0; // returned only
    uint8_t CF = 0;
};
static_assert(sizeof(TDosRegs) == 12 && offsetof(TDosRegs, ES) == 8 && offsetof(TDosRegs, CF) == 10,
              "Entry.S reads and writes these offsets");

inline uint8_t In(uint16_t Port) {
    uint8_t v;
    asm volatile("inb %w1, %b0" : "=a"(v) : "Nd"(Port));
    return v;
}
inline void Out(uint16_t Port, uint8_t Value) { asm volatile("outb %b0, %w1" : : "a"(Value), "Nd"(Port)); }
inline void DisableInterrupts() { asm volatile("cli" ::: "memory"); }
inline void EnableInterrupts() { asm volatile("sti" ::: "memory"); }

void Interrupt(uint8_t Vector, TDosRegs& Regs);
TDosRegs Dos(uint16_t AX, uint16_t BX = 0, uint16_t CX = 0, uint16_t DX = 0);

// DOS handles; false on an error or a short write.
bool Write(uint16_t Handle, const char* Data, size_t Length);
// Bytes read (0 at the end), or -1 on an error.
int Read(uint16_t Handle, char* Data, size_t Length);

inline constexpr uint16_t StdIn = 0, StdOut = 1, StdErr = 2;

// Text into a buffer; each returns the characters written.
size_t FormatHex(char* Out, uint32_t Value, int Digits);
size_t FormatDecimal(char* Out, uint64_t Value);
size_t Length(const char* Text);

// The program segment prefix's command tail.
const char* CommandTail(size_t& Length);

} // namespace dosrt
