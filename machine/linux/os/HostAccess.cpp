#include "machine/linux/os/HostAccess.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/linux/HostMachine.h"
#include "machine/linux/InstanceLock.h"
#include "machine/linux/os/LinuxOs.h"

namespace {

constexpr int CapSysRawio = 17, CapSysTime = 25;

// The effective capability set, from /proc/self/status; false when it cannot be read.
bool EffectiveCapabilities(unsigned long long& Caps) {
    std::FILE* f = std::fopen("/proc/self/status", "re");
    if (f == nullptr) return false;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f) != nullptr) found = std::sscanf(line, "CapEff: %llx", &Caps) == 1;
    std::fclose(f);
    return found;
}

// Empty when the process may set the clocks. Root counts by its capabilities too: a container or
// a dropped capability bound leaves root without them, and its ioperm refusal is no lockdown.
std::string MissingRights(const std::string& Program) {
    const std::string notRoot =
        Program + ": needs root (or CAP_SYS_RAWIO and CAP_SYS_TIME) to set the clock chip and the system clock";
    const bool root = geteuid() == 0;
    unsigned long long caps = 0;
    if (!EffectiveCapabilities(caps)) return root ? "" : notRoot;
    std::string missing;
    if (!(caps >> CapSysRawio & 1)) missing = "CAP_SYS_RAWIO";
    if (!(caps >> CapSysTime & 1)) missing += std::string(missing.empty() ? "" : " and ") + "CAP_SYS_TIME";
    if (missing.empty()) return {};
    if (!root) return notRoot;
    return Program + ": runs as root but without " + missing + " (a container, or a dropped capability bound)";
}

} // namespace

namespace pc::host {

namespace {

// The line for a lock that another process holds.
std::string HeldLine(const TInstanceLock& Lock, const std::string& Program, const std::string& JournalPath) {
    const TInstanceLock::THolder& h = Lock.Holder();
    const std::string pid = std::to_string(h.Pid);
    const bool ours = h.Program == "vantoro1-host" || h.Program == "pcmon";
    std::string line = Program + ": ";
    if (h.Pid <= 0) line += "another process holds the lock " + Lock.PathName();
    else if (ours || h.Program.empty()) line += "another instance runs (process " + pid + ")";
    else line += "process " + pid + " (" + h.Program + ") holds the lock " + Lock.PathName();
    if (h.Pid > 0 && !h.User.empty()) line += " as " + h.User;
    struct stat st {};
    if (lstat(JournalPath.c_str(), &st) != 0) return line + "; one at a time may set the clocks";
    // A journal that only the lock's holder may act on: say what it takes to have it acted on.
    line += "; the journal " + JournalPath + " waits for the lock: once that process ends, start again to have the real time put back";
    if (h.Pid > 0) line += " (should it hang, end it: kill " + pid + ")";
    return line;
}

} // namespace

std::string CheckHostAccess(TLinuxOs& Os, THostMachine& Machine, TInstanceLock& Lock, const std::string& Program,
                            const std::string& JournalPath) {
    if (std::string missing = MissingRights(Program); !missing.empty()) return missing;
    if (const int error = Lock.Take()) {
        if (error == EWOULDBLOCK) return HeldLine(Lock, Program, JournalPath);
        if (error == EPERM)
            return Program + ": " + Lock.Distrust() + ": not taken, and no clock was changed; remove it (" + Lock.Removal() +
                   ") and start again";
        return Program + ": cannot take the lock " + Lock.PathName() + ": " + std::strerror(error);
    }
    if (const int error = Machine.OpenPorts()) {
        std::string line = Program + ": ioperm refused ports 70h/71h: ";
        line += std::strerror(error);
        if (error == EPERM) line += " (Secure Boot lockdown refuses port access even to root)";
        return line;
    }
    if (const int error = Os.OpenRtc()) {
        if (error == EBUSY)
            return Program + ": the RTC device /dev/rtc0 stayed busy for " + std::to_string(TLinuxOs::BusyRetryMs / 1000) +
                   " s: another program holds it (hwclock?); no clock was changed";
        std::string line = Program + ": no RTC device (/dev/rtc0, /dev/rtc): ";
        return line + std::strerror(error);
    }
    return {};
}

} // namespace pc::host
