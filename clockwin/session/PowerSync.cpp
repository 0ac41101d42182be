// The "Power.exe Status" choice is the master: the driver is made to follow it, then the item
// shown is the one for what the driver reports.

#include "clockwin/session/ClockSession.h"

#include "PowerChoices.h"
#include "services/PowerDriver.h"

namespace session {

namespace {
// The choice that stands for a driver state or an item; null for none.
const TPowerChoice* ChoiceOfState(uint8_t State) {
    for (const TPowerChoice& c : PowerChoices)
        if (c.State == State) return &c;
    return nullptr;
}
const TPowerChoice* ChoiceOfItem(uint16_t Item) {
    for (const TPowerChoice& c : PowerChoices)
        if (c.Item == Item) return &c;
    return nullptr;
}
} // namespace

void TClockSession::InitPowerState() {
    if (!services::PowerInstalled(Machine)) return;
    PowerState = services::GetPowerState(Machine);
    const TPowerChoice* shown = ChoiceOfState(PowerState);
    InitialPowerItem = uint16_t(shown ? shown->Item : ItemNotInstalled);
}

uint16_t TClockSession::SynchronisePower(uint16_t Choice) {
    if (!services::PowerInstalled(Machine)) return ItemNotInstalled;
    PowerState = services::GetPowerState(Machine);
    const TPowerChoice* wanted = ChoiceOfItem(Choice);
    if (wanted != nullptr && PowerState != wanted->State) services::SetPowerState(Machine, wanted->State);
    PowerState = services::GetPowerState(Machine);
    if (const TPowerChoice* shown = ChoiceOfState(PowerState)) Choice = shown->Item;
    return Choice;
}

} // namespace session
