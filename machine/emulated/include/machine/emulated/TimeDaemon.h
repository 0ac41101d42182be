#pragma once
// Keeps an emulated PC on the system's local time, as a time daemon keeps a PC in step: after a
// summer-time change, a step of the system clock or a resume, the PC's clocks are moved by the
// difference at once, during a simulation too, so that the simulated clocks keep their distance
// from the real time and a restore lands on it.

#include <cstdint>
#include <functional>

#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"

namespace pc {

class TTimeDaemon : TPinned {
public:
    // The system's local time, as nanoseconds on the scale of LocalNsFrom1980.
    using TLocalClock = std::function<int64_t()>;
    // Differences below this are left alone.
    static constexpr int64_t ToleranceNs = NsPerSecond;

    // Pc's real time starts at its power-on moment. When Config was brought into DOS's years
    // (BootClamped), the system's local time is followed at the fixed distance it had from that
    // start, so the PC is never moved to a date it cannot hold.
    TTimeDaemon(TEmulatedPc& Pc, TTimeSource& Clock, const TPcConfig& Config, TLocalClock SystemLocal);

    // Compares the PC's idea of the real local time with the system's and, when they differ by
    // ToleranceNs or more, moves the PC's clocks by the difference. Returns the move (0: none).
    int64_t KeepInStep();

    // The PC's idea of the real local time now: the power-on moment, the time elapsed on the
    // time source since, and every move made.
    int64_t RealLocalNs();

private:
    TEmulatedPc& Machine;
    TTimeSource& Time;
    TLocalClock System;
    int64_t StartLocalNs;
    int64_t MovedNs = 0;
    int64_t SystemOffsetNs; // added to the system's local time
};

} // namespace pc
