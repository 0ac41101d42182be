#pragma once

#include <string>

#include "machine/emulated/EmulatedPc.h"

namespace app {

// The line that tells why the emulated PC did not start at the system's local time System (Config
// brought it into DOS's years), or "" when it did.
std::string ClampedBootNotice(const pc::TLocalInstant& System, const pc::TPcConfig& Config);

} // namespace app
