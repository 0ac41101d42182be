#pragma once

#include "pc/EmulatedPc.h"

namespace app {

// The emulated PC's power-on settings for the program: the host's local date and time, with the
// chip's seconds turning over when the host's do.
pc::TPcConfig HostBootConfig();

} // namespace app
