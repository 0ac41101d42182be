#pragma once
// The timer tick (channel 0 of the interval timer, 1193182 / 65536 ticks a second from power-on)
// and the BIOS count since midnight that its interrupt keeps. Computed from time when asked.

#include <cstdint>

namespace pc {

class TTimerTick {
public:
    static constexpr uint32_t TicksPerDay = 0x1800B0;
    static constexpr int64_t TimerHz = 1193182;
    static constexpr int64_t TimerDivisor = 65536;

    TTimerTick(int64_t powerOnNs, uint32_t countAtPowerOn);

    // The count since midnight at nowNs; each time it reaches TicksPerDay it restarts at 0 and a
    // midnight is counted.
    uint32_t Count(int64_t nowNs);
    // The midnights counted since the last take.
    uint64_t TakeMidnights(int64_t nowNs);
    // A count of a day or more is taken modulo a day. Clears the midnights.
    void SetCount(int64_t nowNs, uint32_t count);
    // The instant at which the count has moved on by `ahead` ticks from where it is at nowNs.
    int64_t InstantOfTicksAhead(int64_t nowNs, uint32_t ahead);

    // Ticks in a time of day given in nanoseconds since midnight.
    static uint32_t CountForTimeOfDay(int64_t nsSinceMidnight);

private:
    void CatchUp(int64_t nowNs);
    uint64_t TicksSincePowerOn(int64_t nowNs) const;

    int64_t PowerOnNs;
    uint64_t TicksCounted = 0; // timer ticks since power-on already in CountNow
    uint32_t CountNow;
    uint64_t Midnights = 0;
};

} // namespace pc
