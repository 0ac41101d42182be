#pragma once
// What the program does for its machine between events: it wakes when the clock window next has
// something to show, and keeps the machine's clocks on the system's local time.

#include <cstdint>

namespace app {

class TMachineUpkeep {
public:
    virtual ~TMachineUpkeep() = default;
    // Milliseconds until the DOS seconds value next changes, rounded up; 0 when it is due.
    virtual int MsUntilNextDosSecond() = 0;
    // Moves the machine's clocks back to the system's local time when they have left it, and
    // returns the move in nanoseconds (0: none). A machine whose clocks are the system's own moves
    // nothing.
    virtual int64_t KeepInStep() { return 0; }
};

} // namespace app
