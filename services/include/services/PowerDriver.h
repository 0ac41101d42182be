#pragma once
// The POWER.EXE driver through the multiplex interrupt INT 2Fh, functions 5400h and 5401h.
// Call GetPowerState and SetPowerState only after PowerInstalled has answered true.

#include <cstdint>

#include "machine/seam/Machine.h"

namespace services {

// True exactly when the driver answers the installation check with BX = pc::power::Signature ("PM").
bool PowerInstalled(pc::TMachine& M);
uint8_t GetPowerState(pc::TMachine& M);
// Returns the driver's carry flag: true when it refused State. Whether it took State also shows
// in the next GetPowerState.
bool SetPowerState(pc::TMachine& M, uint8_t State);

} // namespace services
