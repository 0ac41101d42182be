#pragma once
// vantoro1's upkeep of its emulated PC.

#include <cstdint>

#include "app/MachineUpkeep.h"
#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeDaemon.h"
#include "machine/emulated/TimeSource.h"

namespace app {

// The emulated PC knows from its tick count when the DOS second moves, and a time daemon keeps it
// on the system's local time.
class TEmulatedPcUpkeep : public TMachineUpkeep {
public:
    TEmulatedPcUpkeep(pc::TEmulatedPc& APc, pc::TTimeSource& ATime, const pc::TPcConfig& Config,
                      pc::TTimeDaemon::TLocalClock SystemLocal);
    int MsUntilNextDosSecond() override;
    int64_t KeepInStep() override { return Daemon.KeepInStep(); }

private:
    pc::TEmulatedPc& Pc;
    pc::TTimeSource& Time;
    pc::TTimeDaemon Daemon;
};

} // namespace app
