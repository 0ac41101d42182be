#pragma once
// The timer tick (channel 0 of the interval timer, TimerHz / TimerDivisor ticks a second from
// power-on) and the BIOS count since midnight that its interrupt keeps. Computed from time when
// asked.

#include <cstdint>

#include "machine/seam/PcConstants.h"

namespace pc {

class TTimerTick {
public:
    // Power-on at StartNs with that count.
    TTimerTick(int64_t StartNs, uint32_t CountAtStart);

    // The count since midnight at NowNs; each time it reaches TicksPerDay it restarts at 0 and a
    // midnight is counted.
    uint32_t Count(int64_t NowNs);
    // The midnights counted since the last take.
    uint64_t TakeMidnights(int64_t NowNs);
    // A count of a day or more is taken modulo a day. Clears the midnights.
    void SetCount(int64_t NowNs, uint32_t NewCount);
    // The instant at which the count has moved on by Ahead ticks from where it is at NowNs.
    int64_t InstantOfTicksAhead(int64_t NowNs, uint32_t Ahead);

    // Moves the count as if DeltaNs more (negative: less) time had passed: from then on the count
    // and the instants of its ticks are those of a timer that ran DeltaNs longer. Midnights passed forwards are counted as the interrupt counts
    // them, as many as one read can report (bios::MostMidnights waiting); backwards they first
    // take back midnights not yet taken. Returns the days the count could not account for: those
    // past what a read can report (positive), or those passed backwards that were already taken
    // (negative), for the one who keeps the date.
    int64_t Move(int64_t NowNs, int64_t DeltaNs);

private:
    void CatchUp(int64_t NowNs);
    int64_t TicksSincePowerOn(int64_t NowNs) const;

    int64_t PowerOnNs;
    int64_t MovedNs = 0;       // every move added up: the timer's time runs that far from the source's
    int64_t TicksCounted = 0; // timer ticks since power-on already in CountNow
    uint32_t CountNow;
    uint64_t Midnights = 0;
};

} // namespace pc
