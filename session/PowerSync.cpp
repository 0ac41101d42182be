// The "Power.exe Status" choice is the master: the driver is made to follow it, then the item
// shown is the one for what the driver reports.

#include "ClockSession.h"

#include "services/PowerDriver.h"

namespace session {

namespace {
// The choice that stands for a driver state or an item; null for none.
const TPowerChoice* ChoiceOfState(uint8_t State) {
    for (const TPowerChoice& C : PowerChoices)
        if (C.State == State) return &C;
    return nullptr;
}
const TPowerChoice* ChoiceOfItem(uint16_t Item) {
    for (const TPowerChoice& C : PowerChoices)
        if (C.Item == Item) return &C;
    return nullptr;
}
} // namespace

void TClockSession::InitPowerState() {
    if (!services::PowerInstalled(Machine)) return;
    PowerState = services::GetPowerState(Machine);
    const TPowerChoice* Shown = ChoiceOfState(PowerState);
    InitialPowerItem = uint16_t(Shown ? Shown->Item : ItemNotInstalled);
}

uint16_t TClockSession::SynchronisePower(uint16_t Choice) {
    if (!services::PowerInstalled(Machine)) return ItemNotInstalled;
    PowerState = services::GetPowerState(Machine);
    const TPowerChoice* Wanted = ChoiceOfItem(Choice);
    if (Wanted != nullptr && PowerState != Wanted->State) services::SetPowerState(Machine, Wanted->State);
    PowerState = services::GetPowerState(Machine);
    if (const TPowerChoice* Shown = ChoiceOfState(PowerState)) Choice = Shown->Item;
    return Choice;
}

} // namespace session
