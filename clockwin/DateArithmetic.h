#pragma once

#include <cstdint>

#include "services/DateTimeRec.h"

namespace clockwin {

// The Gregorian date Days days after D.
services::TDateRec AddDays(services::TDateRec D, uint32_t Days);

} // namespace clockwin
