#include "app/HelpLocation.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

// VTR_HELP_FROM_BINDIR: the installed help file relative to the installed executable's folder,
// worked out by the build from the install folders.

namespace {
constexpr const char* LocalName = "vtrhelp.hlp";
}

namespace app {

std::string HelpFileNameFor(const std::string& ExePath) {
    struct stat st {};
    if (::lstat(LocalName, &st) == 0 || errno != ENOENT) return LocalName;
    const size_t slash = ExePath.rfind('/');
    if (slash == std::string::npos) return LocalName;
    return ExePath.substr(0, slash + 1) + VTR_HELP_FROM_BINDIR;
}

std::string HelpFileName() {
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    return HelpFileNameFor(n > 0 ? std::string(exe, size_t(n)) : std::string());
}

} // namespace app
