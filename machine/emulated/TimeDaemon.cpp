/*
 * Measures how far the system's local clock has drifted from the PC's own reckoning and moves the
 * PC's clocks by the gap.
 */
#include "machine/emulated/TimeDaemon.h"

#include <utility>

namespace pc {

TTimeDaemon::TTimeDaemon(TEmulatedPc& Pc, TTimeSource& Clock, const TPcConfig& Config, TLocalClock SystemLocal)
    : Machine(Pc), Time(Clock), System(std::move(SystemLocal)), StartLocalNs(LocalNsFrom1980(Pc.PowerOnLocal())),
      SystemOffsetNs(Config.BootClamped ? RealLocalNs() - System() : 0) {}

int64_t TTimeDaemon::RealLocalNs() { return StartLocalNs + (Time.NowNs() - Machine.PowerOnNs()) + MovedNs; }

int64_t TTimeDaemon::KeepInStep() {
    const int64_t difference = System() + SystemOffsetNs - RealLocalNs();
    if (difference > -ToleranceNs && difference < ToleranceNs) return 0;
    Machine.MoveClocks(difference);
    // Recording the move in RealLocalNs() closes the gap; without it the next call would apply the
    // move again.
    MovedNs += difference;
    return difference;
}

} // namespace pc
