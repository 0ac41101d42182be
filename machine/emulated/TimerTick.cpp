/*
 * Derives the BIOS tick count and its midnights from elapsed time when asked. Each public call
 * first goes through CatchUp, which adds the ticks not yet counted to CountNow and carries full
 * days into Midnights. MovedNs shifts the timer's time against the source's.
 */
#include "machine/emulated/TimerTick.h"

#include <limits>

#include "machine/seam/PcArithmetic.h"

namespace pc {

using bios::TicksPerDay;
using bios::TimerDivisor;
using bios::TimerHz;

namespace {

int64_t Saturate(__int128 Value) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max(), Min = std::numeric_limits<int64_t>::min();
    return Value > Max ? Max : Value < Min ? Min : int64_t(Value);
}

// The timer's times here can pass 64 bits of nanoseconds (a move on top of a long run); their
// seconds stay far inside what bios::TicksIn takes.
TSecondsNs Split(__int128 Ns) {
    // Rounding down keeps the nanosecond part non-negative: -1 ns splits into second -1 and
    // 999,999,999 ns.
    const __int128 seconds = FloorDiv<__int128>(Ns, NsPerSecond);
    return {int64_t(seconds), int64_t(Ns - seconds * NsPerSecond)};
}
__int128 Join(TSecondsNs T) { return __int128(T.Seconds) * NsPerSecond + T.Ns; }

} // namespace

TTimerTick::TTimerTick(int64_t StartNs, uint32_t CountAtStart)
    : PowerOnNs(StartNs), CountNow(CountAtStart % TicksPerDay) {}

int64_t TTimerTick::TicksSincePowerOn(int64_t NowNs) const {
    const __int128 elapsed = __int128(NowNs) - PowerOnNs + MovedNs;
    return bios::TicksIn(Split(elapsed));
}

void TTimerTick::CatchUp(int64_t NowNs) {
    const int64_t ticks = TicksSincePowerOn(NowNs);
    if (ticks <= TicksCounted) return;
    const uint64_t total = uint64_t(CountNow) + uint64_t(ticks - TicksCounted);
    Midnights += total / TicksPerDay;
    CountNow = uint32_t(total % TicksPerDay);
    TicksCounted = ticks;
}

uint32_t TTimerTick::Count(int64_t NowNs) {
    CatchUp(NowNs);
    return CountNow;
}

uint64_t TTimerTick::TakeMidnights(int64_t NowNs) {
    CatchUp(NowNs);
    const uint64_t taken = Midnights;
    Midnights = 0;
    return taken;
}

void TTimerTick::SetCount(int64_t NowNs, uint32_t NewCount) {
    // Absorbs the ticks up to now under the old count; otherwise the next read would add them to
    // the new one.
    CatchUp(NowNs);
    CountNow = NewCount % TicksPerDay;
    Midnights = 0;
}

int64_t TTimerTick::Move(int64_t NowNs, int64_t DeltaNs) {
    CatchUp(NowNs);
    MovedNs = Saturate(__int128(MovedNs) + DeltaNs);
    const int64_t ticks = TicksSincePowerOn(NowNs);
    const __int128 total = __int128(CountNow) + ticks - TicksCounted;
    // Stored even when lower than before, or CatchUp would count nothing until the timer passed
    // its old total again.
    TicksCounted = ticks;
    const __int128 days = FloorDiv<__int128>(total, TicksPerDay);
    // A total of -5 gives days = -1 and a count of TicksPerDay - 5.
    CountNow = uint32_t(total - days * TicksPerDay);
    if (days >= 0) {
        const uint64_t room = Midnights < bios::MostMidnights ? bios::MostMidnights - Midnights : 0;
        const uint64_t counted = uint64_t(days) < room ? uint64_t(days) : room;
        Midnights += counted;
        return int64_t(uint64_t(days) - counted);
    }
    const uint64_t back = uint64_t(-days);
    // Midnights still waiting are cancelled first: 3 days back with 1 waiting returns -2.
    const uint64_t untaken = back < Midnights ? back : Midnights;
    Midnights -= untaken;
    return -int64_t(back - untaken);
}

int64_t TTimerTick::InstantOfTicksAhead(int64_t NowNs, uint32_t Ahead) {
    CatchUp(NowNs);
    const __int128 elapsed = Join(bios::FirstTimeOfTicks(TicksCounted + Ahead));
    // Solves the elapsed-time formula of TicksSincePowerOn for the source's instant, hence the
    // subtracted MovedNs.
    return Saturate(PowerOnNs - __int128(MovedNs) + elapsed);
}

} // namespace pc
