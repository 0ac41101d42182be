#include "app/HostChecks.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "pc/host/HostMachine.h"
#include "pc/host/LinuxOs.h"

namespace {

constexpr int CapSysRawio = 17, CapSysTime = 25;

// The effective capability set, from /proc/self/status; 0 when it cannot be read.
unsigned long long EffectiveCapabilities() {
    std::FILE* f = std::fopen("/proc/self/status", "re");
    if (f == nullptr) return 0;
    char line[256];
    unsigned long long caps = 0;
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::sscanf(line, "CapEff: %llx", &caps) == 1) break;
    std::fclose(f);
    return caps;
}

bool HasRights() {
    if (geteuid() == 0) return true;
    const unsigned long long caps = EffectiveCapabilities();
    return (caps >> CapSysRawio & 1) && (caps >> CapSysTime & 1);
}

} // namespace

namespace app {

std::string CheckHostAccess(pc::host::TLinuxOs& Os, pc::host::THostMachine& Machine) {
    if (!HasRights())
        return "vantoro1-host: needs root (or CAP_SYS_RAWIO and CAP_SYS_TIME) to set the clock chip and the system clock";
    if (const int error = Machine.OpenPorts()) {
        std::string line = "vantoro1-host: ioperm refused ports 70h/71h: ";
        line += std::strerror(error);
        if (error == EPERM) line += " (Secure Boot lockdown refuses port access even to root)";
        return line;
    }
    if (const int error = Os.OpenRtc()) {
        std::string line = "vantoro1-host: no RTC device (/dev/rtc0, /dev/rtc): ";
        return line + std::strerror(error);
    }
    return {};
}

} // namespace app
