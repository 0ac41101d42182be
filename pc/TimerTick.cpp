#include "pc/TimerTick.h"

#include <limits>

namespace pc {

namespace {
constexpr __int128 NsPerTickNumerator = __int128(TTimerTick::TimerDivisor) * 1'000'000'000; // / TimerHz
}

TTimerTick::TTimerTick(int64_t powerOnNs, uint32_t countAtPowerOn)
    : PowerOnNs(powerOnNs), CountNow(countAtPowerOn % TicksPerDay) {}

uint64_t TTimerTick::TicksSincePowerOn(int64_t nowNs) const {
    if (nowNs <= PowerOnNs) return 0;
    return uint64_t(__int128(nowNs - PowerOnNs) * TimerHz / NsPerTickNumerator);
}

void TTimerTick::CatchUp(int64_t nowNs) {
    const uint64_t ticks = TicksSincePowerOn(nowNs);
    if (ticks <= TicksCounted) return;
    const uint64_t total = uint64_t(CountNow) + (ticks - TicksCounted);
    Midnights += total / TicksPerDay;
    CountNow = uint32_t(total % TicksPerDay);
    TicksCounted = ticks;
}

uint32_t TTimerTick::Count(int64_t nowNs) {
    CatchUp(nowNs);
    return CountNow;
}

uint64_t TTimerTick::TakeMidnights(int64_t nowNs) {
    CatchUp(nowNs);
    const uint64_t taken = Midnights;
    Midnights = 0;
    return taken;
}

void TTimerTick::SetCount(int64_t nowNs, uint32_t count) {
    CatchUp(nowNs);
    CountNow = count % TicksPerDay;
    Midnights = 0;
}

int64_t TTimerTick::InstantOfTicksAhead(int64_t nowNs, uint32_t ahead) {
    CatchUp(nowNs);
    const __int128 tick = __int128(TicksCounted) + ahead;
    // The first nanosecond at which floor(elapsed * TimerHz / NsPerTickNumerator) reaches tick.
    const __int128 elapsed = (tick * NsPerTickNumerator + TimerHz - 1) / TimerHz;
    const __int128 at = PowerOnNs + elapsed;
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    return at > Max ? Max : int64_t(at);
}

uint32_t TTimerTick::CountForTimeOfDay(int64_t nsSinceMidnight) {
    if (nsSinceMidnight <= 0) return 0;
    const uint64_t ticks = uint64_t(__int128(nsSinceMidnight) * TimerHz / NsPerTickNumerator);
    return ticks >= TicksPerDay ? TicksPerDay - 1 : uint32_t(ticks);
}

} // namespace pc
