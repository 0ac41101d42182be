/*
 * Scans the arguments for two exact words and picks the answer only after the scan, so their order
 * does not matter.
 */
#include "app/host/HostOptions.h"

#include <string_view>

#include "vtr/Version.h"

namespace app {

std::optional<std::string> HostOptionAnswer(int argc, const char* const* argv) {
    bool help = false;
    bool version = false;
    // Starts past the program's name; a null pointer ends the scan early, as no string_view may be
    // built from one.
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view word = argv[i];
        help = help || word == "--help";
        version = version || word == "--version";
    }
    if (help) return "usage: vantoro1-host [--help] [--version] [M|B]";
    if (version) return "vantoro1-host (vantoro1) " VTR_VERSION;
    return std::nullopt;
}

} // namespace app
