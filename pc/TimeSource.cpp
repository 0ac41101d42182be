#include "pc/TimeSource.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace pc {

int64_t THostClock::NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const int64_t host = int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    return std::max(host, Floor);
}

void THostClock::Spend(int64_t ns) {
    if (ns > 0) Floor = NowNs() + ns;
}

void TManualClock::Advance(int64_t ns) {
    if (ns <= 0) return;
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    Now = ns > Max - Now ? Max : Now + ns;
}

TCivilTime HostLocalTime() {
    const time_t now = time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TCivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

} // namespace pc
