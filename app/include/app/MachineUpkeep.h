#pragma once
// What the program does for its machine between events: it wakes when the clock window next has
// something to show, and keeps the machine's clocks on the host's real local time.

#include <cstdint>

#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeDaemon.h"
#include "machine/emulated/TimeSource.h"

namespace app {

class TMachineUpkeep {
public:
    virtual ~TMachineUpkeep() = default;
    // Milliseconds until the DOS seconds value next changes, rounded up; 0 when it is due.
    virtual int MsUntilNextDosSecond() = 0;
    // Moves the machine's clocks back to the host's real local time when they have left it, and
    // returns the move in nanoseconds (0: none). A machine whose clocks are the host's own moves
    // nothing.
    virtual int64_t KeepInStep() { return 0; }
};

// The emulated PC knows from its tick count when the DOS second moves, and a time daemon keeps it
// on the host's local time.
class TEmulatedPcUpkeep : public TMachineUpkeep {
public:
    TEmulatedPcUpkeep(pc::TEmulatedPc& APc, pc::TTimeSource& ATime, const pc::TPcConfig& Config,
                      pc::TTimeDaemon::TLocalClock HostLocal);
    int MsUntilNextDosSecond() override;
    int64_t KeepInStep() override { return Daemon.KeepInStep(); }

private:
    pc::TEmulatedPc& Pc;
    pc::TTimeSource& Time;
    pc::TTimeDaemon Daemon;
};

} // namespace app
