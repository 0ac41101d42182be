#pragma once
// What a help file reader makes of a help file, as lines to compare between DOS and Linux: the
// stream's size and, for each topic, its lines at a width of 48 and a checksum of their text.

#include <string>
#include <vector>

namespace demo {

std::vector<std::string> HelpListing(const char* fileName);

} // namespace demo
