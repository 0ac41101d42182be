#pragma once
// What a program that sets the real clocks needs before it starts (vantoro1-host, pcmon --host):
// the rights, the one-instance lock, the ports and the RTC device.

#include <string>

namespace pc::host {

class TLinuxOs;
class THostMachine;
class TInstanceLock;

// Checks in this order and stops at the first that fails: CAP_SYS_RAWIO with CAP_SYS_TIME (which
// root has unless they were taken from it), the one-instance lock, the ports through ioperm, the
// RTC device (opened and held from here on, a busy one tried again for a while). An empty result
// when all is there; otherwise one line, starting with Program's name, saying what is missing; a
// lock held while a journal waits at JournalPath also says who holds it and what to do.
// Nothing here changes a clock.
std::string CheckHostAccess(TLinuxOs& Os, THostMachine& Machine, TInstanceLock& Lock, const std::string& Program,
                            const std::string& JournalPath);

} // namespace pc::host
