#include "app/emulated/EmulatedPcUpkeep.h"

#include <utility>

namespace app {

TEmulatedPcUpkeep::TEmulatedPcUpkeep(pc::TEmulatedPc& APc, pc::TTimeSource& ATime, const pc::TPcConfig& Config,
                                     pc::TTimeDaemon::TLocalClock SystemLocal)
    : Pc(APc), Time(ATime), Daemon(APc, ATime, Config, std::move(SystemLocal)) {}

int TEmulatedPcUpkeep::MsUntilNextDosSecond() {
    const int64_t wait = Pc.NextDosSecondChangeNs() - Time.NowNs();
    if (wait <= 0) return 0;
    const int64_t ms = (wait + 999'999) / 1'000'000;
    // A DOS second lasts 18 or 19 ticks (988.7 or 1043.6 ms); longer means the clock moved.
    return ms > 2000 ? 2000 : int(ms);
}

} // namespace app
