#pragma once
// The arithmetic both sides of the seam share: packed BCD as the chip and the BIOS hold it,
// division rounded down, and the interval timer's ticks against nanoseconds.

#include <cstdint>

#include "pc/PcConstants.h"

namespace pc {

inline constexpr int64_t NsPerSecond = 1'000'000'000;

// The quotient rounded towards minus infinity, for counts that may run before their origin.
template <class T>
constexpr T FloorDiv(T A, T B) {
    const T q = A / B;
    return (A % B != 0 && (A < 0) != (B < 0)) ? q - 1 : q;
}

// Packed BCD the way the chip counts in its BCD mode and the BIOS passes it on: nibbles above 9
// are not rejected but enter the sum as 10..15 (FFh gives 165), and for 100..255 the tens wrap
// modulo 16 (100 gives A0h, 160 gives 00h). The host's own reader rejects such nibbles instead,
// as a real chip's contents are checked there before a clock is set from them.
constexpr uint8_t BcdToBin(uint8_t B) { return uint8_t((B >> 4) * 10 + (B & 0x0F)); }
constexpr uint8_t BinToBcd(uint8_t V) { return uint8_t((((V / 10) & 0x0F) << 4) + V % 10); }

namespace bios {
// One tick is TimerDivisor / TimerHz seconds: the numerator of that in nanoseconds.
inline constexpr __int128 TickNsNumerator = __int128(TimerDivisor) * NsPerSecond;  // / TimerHz
// The whole ticks in Ns, rounded down: the timer's count moves by this or one more in Ns.
constexpr __int128 TicksIn(__int128 Ns) { return FloorDiv<__int128>(Ns * TimerHz, TickNsNumerator); }
// The first nanosecond at which TicksIn reaches Ticks.
constexpr __int128 FirstNsOfTicks(__int128 Ticks) { return -FloorDiv<__int128>(-Ticks * TickNsNumerator, TimerHz); }
} // namespace bios

} // namespace pc
