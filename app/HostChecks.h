#pragma once
// What vantoro1-host needs before it takes the terminal: the rights, the ports and the RTC device.

#include <string>

namespace pc::host { class TLinuxOs; class THostMachine; class TInstanceLock; }

// Checks in this order and stops at the first that fails: CAP_SYS_RAWIO with CAP_SYS_TIME (which
// root has unless they were taken from it), the one-instance lock, the ports through ioperm, the
// RTC device (opened and held from here on, a busy one tried again for a while). An empty result
// when all is there; otherwise one line saying what is missing. Nothing here changes a clock.
namespace app {

std::string CheckHostAccess(pc::host::TLinuxOs& Os, pc::host::THostMachine& Machine, pc::host::TInstanceLock& Lock);

} // namespace app
