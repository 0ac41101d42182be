#include "app/MachineUpkeep.h"

#include <utility>

namespace app {

TEmulatedPcUpkeep::TEmulatedPcUpkeep(pc::TEmulatedPc& APc, pc::TTimeSource& ATime, const pc::TPcConfig& Config,
                                     pc::TTimeDaemon::TLocalClock HostLocal)
    : Pc(APc), Time(ATime), Daemon(APc, ATime, Config, std::move(HostLocal)) {}

int TEmulatedPcUpkeep::MsUntilNextDosSecond() {
    const int64_t wait = Pc.NextDosSecondChangeNs() - Time.NowNs();
    if (wait <= 0) return 0;
    const int64_t ms = (wait + 999'999) / 1'000'000;
    return ms > 1000 ? 1000 : int(ms);
}

} // namespace app
