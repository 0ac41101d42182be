#pragma once
// The arithmetic both sides of the seam share: packed BCD as the chip and the BIOS hold it
// (machine/seam/ChipFormat.h), division rounded down, and the interval timer's ticks against nanoseconds.
// No integer wider than 64 bits: a 32-bit build has none, and its results must be these.

#include <cstdint>

#include "machine/seam/ChipFormat.h"
#include "machine/seam/PcConstants.h"

namespace pc {

inline constexpr int64_t NsPerSecond = 1'000'000'000;

// The quotient rounded towards minus infinity, for counts that may run before their origin.
template <class T>
constexpr T FloorDiv(T A, T B) {
    const T q = A / B;
    return (A % B != 0 && (A < 0) != (B < 0)) ? q - 1 : q;
}

// The remainder that goes with FloorDiv: it takes B's sign. Never overflows, where
// A - FloorDiv(A, B) * B can (A near the type's lowest value).
template <class T>
constexpr T FloorMod(T A, T B) {
    const T r = A % B;
    return (r != 0 && (r < 0) != (B < 0)) ? r + B : r;
}

// A time as whole seconds and the nanoseconds into the next (0 <= Ns < NsPerSecond). The timer's
// arithmetic works in this form: nanoseconds times TimerHz pass 64 bits after about 2.1 hours.
struct TSecondsNs {
    int64_t Seconds;
    int64_t Ns;
};

constexpr TSecondsNs SplitNs(int64_t Ns) { return {FloorDiv(Ns, NsPerSecond), FloorMod(Ns, NsPerSecond)}; }

// Back to nanoseconds, for a time that fits in them; the product never passes the result.
constexpr int64_t JoinNs(TSecondsNs T) {
    return T.Seconds < 0 ? (T.Seconds + 1) * NsPerSecond - (NsPerSecond - T.Ns) : T.Seconds * NsPerSecond + T.Ns;
}

namespace bios {
// One tick is TimerDivisor / TimerHz seconds.
// The whole ticks in T, rounded down: the timer's count moves by this or one more in T. For
// |T.Seconds| up to MostSecondsForTicks.
inline constexpr int64_t MostSecondsForTicks = INT64_MAX / TimerHz; // about 245,000 years
constexpr int64_t TicksIn(TSecondsNs T) {
    // The input clock's periods in the whole seconds give whole ticks and fewer than TimerDivisor
    // periods over; those and the nanoseconds' periods make at most 19 ticks more.
    const int64_t periods = T.Seconds * TimerHz;
    const int64_t over = FloorMod(periods, TimerDivisor);
    return FloorDiv(periods, TimerDivisor) + (over * NsPerSecond + T.Ns * TimerHz) / (TimerDivisor * NsPerSecond);
}
constexpr int64_t TicksIn(int64_t Ns) { return TicksIn(SplitNs(Ns)); }

// The first instant at which TicksIn reaches Ticks (any count).
constexpr TSecondsNs FirstTimeOfTicks(int64_t Ticks) {
    // Ticks = High * TimerHz + Low: High's ticks last High * TimerDivisor seconds exactly, and
    // Low's periods (Low * TimerDivisor < 2^37) whole seconds and a part of one, rounded up.
    const int64_t high = FloorDiv(Ticks, TimerHz), low = FloorMod(Ticks, TimerHz);
    const int64_t periods = low * TimerDivisor;
    const int64_t part = periods % TimerHz;
    return {high * TimerDivisor + periods / TimerHz, (part * NsPerSecond + TimerHz - 1) / TimerHz};
}
// The same in nanoseconds, for TicksIn(INT64_MIN) < Ticks <= TicksIn(INT64_MAX), where it fits.
constexpr int64_t FirstNsOfTicks(int64_t Ticks) { return JoinNs(FirstTimeOfTicks(Ticks)); }
} // namespace bios

} // namespace pc
