// The "Power.exe Status" buttons are the master: the driver is made to follow them, then they
// show what the driver reports.

#include "clockwin/ClockWindow.h"

#include "clockwin/ClockState.h"
#include "services/PowerDriver.h"
#include "tv/RadioButtons.h"

namespace {
enum : uint16_t { ItemNotInstalled = 0, ItemDeactivated = 1, ItemStd = 2, ItemAdv = 3 };

// The item that shows a driver state; other states have none.
bool ItemOfState(uint8_t state, uint16_t& item) {
    switch (state) {
    case 0x00: item = ItemDeactivated; return true;
    case 0x02: item = ItemStd; return true;
    case 0x03: item = ItemAdv; return true;
    default: return false;
    }
}
} // namespace

void TClockWindow::InitPowerButtons() {
    if (!PowerInstalled(Machine)) return;
    PowerState = GetPowerState(Machine);
    uint16_t item = ItemNotInstalled;
    ItemOfState(PowerState, item);
    PowerButtons->SetData(item);
}

void TClockWindow::SynchronisePower() {
    uint16_t choice = uint16_t(PowerButtons->Value);
    if (PowerInstalled(Machine)) {
        PowerState = GetPowerState(Machine);
        if (choice == ItemDeactivated && PowerState != 0x00) SetPowerState(Machine, 0x00);
        if (choice == ItemStd && PowerState != 0x02) SetPowerState(Machine, 0x02);
        if (choice == ItemAdv && PowerState != 0x03) SetPowerState(Machine, 0x03);
    }
    if (PowerInstalled(Machine)) {
        PowerState = GetPowerState(Machine);
        ItemOfState(PowerState, choice);
    } else {
        choice = ItemNotInstalled;
    }
    PowerButtons->SetData(choice);
}
