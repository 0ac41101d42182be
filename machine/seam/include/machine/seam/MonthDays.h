#pragma once
// The days of each month, January first, in a year that is not a leap year. One table for the
// emulated PC, the host and the 16-bit programs, so it needs nothing but <stdint.h>; each adds
// the leap rule of its own (the chip's differs from the calendar's).

#include <stdint.h>

namespace pc {

// Not inline: ld puts an inline variable in a COMDAT group, and in the 16-bit images a second
// file's reference to it came out as address 0; a copy per file is what each table was before.
constexpr uint8_t CommonYearMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace pc
