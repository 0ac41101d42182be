#pragma once
// The POWER.EXE driver through the multiplex interrupt INT 2Fh, functions 5400h and 5401h.
// Call GetPowerState and SetPowerState only after PowerInstalled has answered true.

#include <cstdint>

#include "pc/Machine.h"

// True exactly when the driver answers the installation check with BX = 504Dh ("PM").
bool PowerInstalled(pc::TMachine& M);
uint8_t GetPowerState(pc::TMachine& M);
// Nothing is read back: whether the driver took State shows in the next GetPowerState.
void SetPowerState(pc::TMachine& M, uint8_t State);
