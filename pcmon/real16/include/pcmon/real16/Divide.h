#pragma once
// 64-bit by 32-bit division on the 386's own divl, in two steps (the high half, then the
// remainder and the low half), where g++ would call libgcc's __udivdi3, which 16-bit code cannot.

#include <stdint.h>

namespace rt16 {

inline uint64_t Divide(uint64_t Numerator, uint32_t Divisor, uint32_t* Remainder = nullptr) {
    uint32_t qHigh, qLow, rest;
    asm("divl %4" : "=a"(qHigh), "=d"(rest) : "a"(uint32_t(Numerator >> 32)), "d"(uint32_t(0)), "rm"(Divisor));
    asm("divl %4" : "=a"(qLow), "=d"(rest) : "a"(uint32_t(Numerator)), "d"(rest), "rm"(Divisor));
    if (Remainder) *Remainder = rest;
    return uint64_t(qHigh) << 32 | qLow;
}

} // namespace rt16
