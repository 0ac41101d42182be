#pragma once
// The system clock in local time: the reading split as DOS and the BIOS count it, and a local
// calendar moment turned back into a system-clock value.

#include <cstdint>
#include <ctime>

#include "machine/linux/HostOs.h"

namespace pc::host {

struct TLocalReading {
    std::tm Local{};       // from localtime_r
    long Ns = 0;           // within the second
    int64_t Day = 0;       // the local date as a day number
    int64_t NsOfDay = 0;   // since local midnight
};

TLocalReading ReadLocal(THostOs& Os);

// The system-clock value of a local calendar moment (tm_isdst is left to mktime); false when
// mktime cannot place it.
bool RealtimeOfLocal(std::tm Local, long Ns, timespec& Out);

} // namespace pc::host
