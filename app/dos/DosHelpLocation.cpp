#include "app/HelpLocation.h"

// On DOS the help file is the current directory's and nowhere else's: DOS has no installed data
// folder to fall back on.

namespace app {

std::string HelpFileName() { return "vtrhelp.hlp"; }

} // namespace app
