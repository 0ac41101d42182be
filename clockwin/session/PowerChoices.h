#pragma once
// The driver state each "Power.exe Status" item but the first stands for: the session's own
// table, which the window does not need.

#include <array>
#include <cstdint>

#include "clockwin/session/SessionTables.h"
#include "machine/seam/PcConstants.h"

namespace session {

struct TPowerChoice {
    TPowerItem Item;
    uint8_t State;
};
inline constexpr std::array<TPowerChoice, 3> PowerChoices{{
    {ItemDeactivated, pc::power::StateDeactivated}, {ItemStd, pc::power::StateStd}, {ItemAdv, pc::power::StateAdv}}};

} // namespace session
