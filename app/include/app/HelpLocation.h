#pragma once

#include <string>

namespace app {

// The help file to open. "vtrhelp.hlp" in the current folder whenever anything of that name is
// there, damaged, unreadable or not a file at all, so that its message shows as it always did.
// Only when the current folder has none: the installed copy, found from the executable's own
// folder (so a moved install tree still finds it).
std::string HelpFileName();

// The rule itself, with the executable's path given ("" when it is unknown).
std::string HelpFileNameFor(const std::string& ExePath);

// vantoro1-host's rule: it runs as root, so a file someone left in the current folder is never
// read. The help file beside the executable whenever anything of that name is there (a build
// folder), else the installed copy found from the executable's folder; "" when the executable is
// unknown, which no file opens as.
std::string HostHelpFileName();
std::string HostHelpFileNameFor(const std::string& ExePath);

} // namespace app
