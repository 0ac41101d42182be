#pragma once
// When the DOS second next turns, on DOS: DOS's time of day is the BIOS's tick count, so the turn
// is the first tick whose time of day is in the next second. The idle wait between is the screen
// back end's (a halt in real mode until the next interrupt).

#include <cstdint>

#include "app/MachineUpkeep.h"

namespace pc::dospc { class TDosMachine; }
namespace session { class TClockSession; }

namespace app {

// The wait for MsUntilNextDosSecond: until that tick, or one tick when the second the window shows
// is not yet the count's (a DOS whose arithmetic turns a tick later than the rule).
int MsUntilNextDosSecond(uint32_t Count, uint16_t ShownSecond);

class TDosUpkeep : public TMachineUpkeep {
public:
    explicit TDosUpkeep(pc::dospc::TDosMachine& AMachine) : Machine(AMachine) {}
    // The session whose last shown second the wait compares with; none: the rule's turn.
    void Follow(const session::TClockSession* ASession) { Session = ASession; }
    int MsUntilNextDosSecond() override;

private:
    pc::dospc::TDosMachine& Machine;
    const session::TClockSession* Session = nullptr;
};

} // namespace app
