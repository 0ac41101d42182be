#include "app/HelpLocation.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

// VTR_HELP_FROM_BINDIR, VTR_HELP_FROM_SBINDIR: the installed help file relative to the installed
// executable's folder, worked out by the build from the install folders.

namespace {
constexpr const char* LocalName = "vtrhelp.hlp";

std::string RunningExecutable() {
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, size_t(n)) : std::string();
}

bool AnythingNamed(const std::string& Path) {
    struct stat st {};
    return ::lstat(Path.c_str(), &st) == 0 || errno != ENOENT;
}
} // namespace

namespace app {

std::string HelpFileNameFor(const std::string& ExePath) {
    if (AnythingNamed(LocalName)) return LocalName;
    const size_t slash = ExePath.rfind('/');
    if (slash == std::string::npos) return LocalName;
    return ExePath.substr(0, slash + 1) + VTR_HELP_FROM_BINDIR;
}

std::string HelpFileName() { return HelpFileNameFor(RunningExecutable()); }

std::string HostHelpFileNameFor(const std::string& ExePath) {
    const size_t slash = ExePath.rfind('/');
    if (slash == std::string::npos) return std::string();
    const std::string folder = ExePath.substr(0, slash + 1);
    if (AnythingNamed(folder + LocalName)) return folder + LocalName;
    return folder + VTR_HELP_FROM_SBINDIR;
}

std::string HostHelpFileName() { return HostHelpFileNameFor(RunningExecutable()); }

} // namespace app
