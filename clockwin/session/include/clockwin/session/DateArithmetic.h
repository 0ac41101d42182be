#pragma once

#include <cstdint>

#include "services/records/DateTimeRec.h"

namespace session {

// The Gregorian date Days days after D (before it when negative).
services::TDateRec AddDays(services::TDateRec D, int32_t Days);

} // namespace session
