#pragma once
// Which time the clock chip keeps: the third line of /etc/adjtime ("UTC" or "LOCAL"), as hwclock
// reads it. UTC when the file or the line is absent, or the line says anything else.

#include "pc/host/Journal.h"

namespace pc::host {

inline constexpr const char* AdjtimePath = "/etc/adjtime";

TChipZone ReadChipZone(const char* Path = AdjtimePath);

} // namespace pc::host
