#include "app/dos/DosUpkeep.h"

#include "clockwin/session/ClockSession.h"
#include "machine/dos/DosMachine.h"
#include "machine/seam/PcArithmetic.h"

namespace app {

namespace {
constexpr uint32_t HundredthsPerSecond = 100;
constexpr uint32_t SecondsPerMinute = 60;
constexpr int64_t NsPerMs = 1'000'000;
constexpr uint16_t NoSecondShown = 0xFFFF;

uint32_t SecondOf(uint32_t Count) {
    return pc::dos::HundredthsFromTicks(Count % pc::bios::TicksPerDay) / HundredthsPerSecond;
}

// Whole milliseconds of Ticks ticks, rounded down: the back end's wait rounds them up to Ticks.
int MsOfTicks(uint32_t Ticks) { return int(pc::bios::FirstNsOfTicks(Ticks) / NsPerMs); }
} // namespace

int MsUntilNextDosSecond(uint32_t Count, uint16_t ShownSecond) {
    if (ShownSecond != NoSecondShown && ShownSecond != SecondOf(Count) % SecondsPerMinute) return MsOfTicks(1);
    return MsOfTicks(pc::dos::TicksToNextSecond(Count));
}

int TDosUpkeep::MsUntilNextDosSecond() {
    const uint32_t count = Machine.TickCount();
    return app::MsUntilNextDosSecond(count, Session != nullptr ? Session->LastDosSecond() : NoSecondShown);
}

} // namespace app
