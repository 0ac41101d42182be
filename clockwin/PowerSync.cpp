// The "Power.exe Status" buttons are the master: the driver is made to follow them, then they
// show what the driver reports.

#include "clockwin/ClockWindow.h"

#include "services/PowerDriver.h"
#include "tv/RadioButtons.h"

namespace clockwin {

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

void TClockWindow::ShowPowerItem(uint16_t Item) {
    // Setting the buttons draws them; a second that changed nothing leaves them as drawn.
    if (PowerButtons->Value != Item) PowerButtons->SetData(Item);
}

void TClockWindow::InitPowerButtons() {
    if (!services::PowerInstalled(Machine)) return;
    PowerState = services::GetPowerState(Machine);
    const TPowerChoice* Shown = ChoiceOfState(PowerState);
    PowerButtons->SetData(uint16_t(Shown ? Shown->Item : ItemNotInstalled));
}

void TClockWindow::SynchronisePower() {
    uint16_t Choice = uint16_t(PowerButtons->Value);
    if (!services::PowerInstalled(Machine)) {
        ShowPowerItem(ItemNotInstalled);
        return;
    }
    PowerState = services::GetPowerState(Machine);
    const TPowerChoice* Wanted = ChoiceOfItem(Choice);
    if (Wanted != nullptr && PowerState != Wanted->State) services::SetPowerState(Machine, Wanted->State);
    PowerState = services::GetPowerState(Machine);
    if (const TPowerChoice* Shown = ChoiceOfState(PowerState)) Choice = Shown->Item;
    ShowPowerItem(Choice);
}

} // namespace clockwin
