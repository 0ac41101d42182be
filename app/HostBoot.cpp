#include "app/HostBoot.h"

#include <ctime>

namespace app {

pc::TPcConfig HostBootConfig() {
    pc::TPcConfig config;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    config.Boot = pc::TCivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                 local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
    config.BootPhaseNs = now.tv_nsec;
    return config;
}

} // namespace app
