#pragma once
// The arithmetic both sides of the seam share: packed BCD as the chip and the BIOS hold it
// (pc/ChipFormat.h), division rounded down, and the interval timer's ticks against nanoseconds.

#include <cstdint>

#include "pc/ChipFormat.h"
#include "pc/PcConstants.h"

namespace pc {

inline constexpr int64_t NsPerSecond = 1'000'000'000;

// The quotient rounded towards minus infinity, for counts that may run before their origin.
template <class T>
constexpr T FloorDiv(T A, T B) {
    const T q = A / B;
    return (A % B != 0 && (A < 0) != (B < 0)) ? q - 1 : q;
}

namespace bios {
// One tick is TimerDivisor / TimerHz seconds: the numerator of that in nanoseconds.
inline constexpr __int128 TickNsNumerator = __int128(TimerDivisor) * NsPerSecond;  // / TimerHz
// The whole ticks in Ns, rounded down: the timer's count moves by this or one more in Ns.
constexpr __int128 TicksIn(__int128 Ns) { return FloorDiv<__int128>(Ns * TimerHz, TickNsNumerator); }
// The first nanosecond at which TicksIn reaches Ticks.
constexpr __int128 FirstNsOfTicks(__int128 Ticks) { return -FloorDiv<__int128>(-Ticks * TickNsNumerator, TimerHz); }
} // namespace bios

} // namespace pc
