#include "machine/emulated/TimeDaemon.h"

#include <utility>

namespace pc {

TTimeDaemon::TTimeDaemon(TEmulatedPc& Pc, TTimeSource& Clock, const TPcConfig& Config, TLocalClock HostLocal)
    : Machine(Pc), Time(Clock), Host(std::move(HostLocal)), StartLocalNs(LocalNsFrom1980(Pc.PowerOnLocal())),
      HostOffsetNs(Config.BootClamped ? RealLocalNs() - Host() : 0) {}

int64_t TTimeDaemon::RealLocalNs() { return StartLocalNs + (Time.NowNs() - Machine.PowerOnNs()) + MovedNs; }

int64_t TTimeDaemon::KeepInStep() {
    const int64_t difference = Host() + HostOffsetNs - RealLocalNs();
    if (difference > -ToleranceNs && difference < ToleranceNs) return 0;
    Machine.MoveClocks(difference);
    MovedNs += difference;
    return difference;
}

} // namespace pc
