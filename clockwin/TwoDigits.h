#pragma once

#include <cstdint>
#include <string>

// The decimal text of N, with a "0" in front when it is a single character ("07", "1999", "-5").
// Short results fit the string's own storage, so this does not allocate.
std::string TwoDigits(int32_t N);
