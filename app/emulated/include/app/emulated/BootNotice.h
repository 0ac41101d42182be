#pragma once

#include <string>

#include "machine/emulated/EmulatedPc.h"

namespace app {

// The line that tells why the emulated PC did not start at the host's local time Host (Config
// brought it into DOS's years), or "" when it did.
std::string ClampedBootNotice(const pc::TLocalInstant& Host, const pc::TPcConfig& Config);

} // namespace app
