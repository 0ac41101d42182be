#pragma once
// Division of 64-bit numbers on the 386's own divl (64 by 32 bits), for the programs that link no
// libgcc: the 16-bit ones (which call DivideBy32 themselves: g++ has no 64-bit division for 16-bit
// code) and the 32-bit DOS ones, whose g++ calls __udivdi3 and its kin for every 64-bit / and %
// (LibgccDivision.cpp). Needs only <stdint.h> and a 386; a divisor of 0 faults as divl does.

#include <stdint.h>

namespace freestanding {

// By a 32-bit divisor, in two steps: the high half, then the remainder and the low half.
inline uint64_t DivideBy32(uint64_t numerator, uint32_t divisor, uint32_t* remainder = nullptr) {
    uint32_t high, low, rest;
    asm("divl %4" : "=a"(high), "=d"(rest) : "a"(uint32_t(numerator >> 32)), "d"(0u), "rm"(divisor));
    asm("divl %4" : "=a"(low), "=d"(rest) : "a"(uint32_t(numerator)), "d"(rest), "rm"(divisor));
    if (remainder) *remainder = rest;
    return uint64_t(high) << 32 | low;
}

inline uint64_t Divide(uint64_t numerator, uint64_t divisor, uint64_t* remainder) {
    if (!(divisor >> 32)) {
        uint32_t rest;
        uint64_t quotient = DivideBy32(numerator, uint32_t(divisor), &rest);
        *remainder = rest;
        return quotient;
    }
    // The quotient fits 32 bits. The divisor's top 32 bits, shifted up until bit 31 is set,
    // divide half the numerator in one divl (its high half is below them); shifted back, that
    // is the quotient or one more, so one less is the quotient or one less, which one
    // comparison mends.
    int shift = __builtin_clz(uint32_t(divisor >> 32));
    uint32_t top = uint32_t((divisor << shift) >> 32);
    uint64_t half = numerator >> 1;
    uint32_t estimate, unused;
    asm("divl %4" : "=a"(estimate), "=d"(unused) : "a"(uint32_t(half)), "d"(uint32_t(half >> 32)), "rm"(top));
    uint64_t quotient = (uint64_t(estimate) << shift) >> 31;
    if (quotient)
        --quotient;
    uint64_t rest = numerator - quotient * divisor;
    if (rest >= divisor) {
        ++quotient;
        rest -= divisor;
    }
    *remainder = rest;
    return quotient;
}

// Truncated towards zero, the remainder with the numerator's sign, as C++'s / and % are.
inline int64_t DivideSigned(int64_t numerator, int64_t divisor, int64_t* remainder) {
    uint64_t n = numerator < 0 ? 0 - uint64_t(numerator) : uint64_t(numerator);
    uint64_t d = divisor < 0 ? 0 - uint64_t(divisor) : uint64_t(divisor);
    uint64_t rest;
    uint64_t quotient = Divide(n, d, &rest);
    *remainder = int64_t(numerator < 0 ? 0 - rest : rest);
    return int64_t((numerator < 0) != (divisor < 0) ? 0 - quotient : quotient);
}

} // namespace freestanding
