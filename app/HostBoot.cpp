#include "app/HostBoot.h"

namespace app {

pc::TPcConfig HostBootConfig() { return pc::BootConfigAt(pc::HostLocalNow()); }

} // namespace app
