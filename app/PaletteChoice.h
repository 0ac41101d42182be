#pragma once

#include <cstdint>

// The palette the command line picks: 1 colour, 2 monochrome ("M"), 3 black and white ("B").
// Only the first argument counts, compared whole and case-sensitively.
uint16_t PaletteModeOf(int argc, const char* const* argv);
