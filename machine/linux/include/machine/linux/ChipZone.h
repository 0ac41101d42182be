#pragma once
// Which time the clock chip keeps: the third line of /etc/adjtime ("UTC" or "LOCAL"), as hwclock
// reads it, whatever the length of the lines before it. UTC when the file or the line is absent,
// or the line says anything else; UTC too, with a sentence in Why, when the file cannot be read
// as a regular file of at most MaxAdjtimeBytes.

#include <string>

#include "machine/linux/Journal.h"

namespace pc::host {

inline constexpr const char* AdjtimePath = "/etc/adjtime";
inline constexpr size_t MaxAdjtimeBytes = 4096;

TChipZone ReadChipZone(std::string& Why, const char* Path = AdjtimePath);

} // namespace pc::host
