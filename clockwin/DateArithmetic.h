#pragma once

#include <cstdint>

#include "services/DateTimeRec.h"

// The Gregorian date Days days after D.
TDateRec AddDays(TDateRec D, uint32_t Days);
