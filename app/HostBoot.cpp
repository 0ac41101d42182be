#include "app/HostBoot.h"

pc::TPcConfig HostBootConfig() { return pc::BootConfigAt(pc::HostLocalNow()); }
