#pragma once

#include <cstdint>

namespace app {

// The palettes the command line can pick.
enum : uint16_t { PaletteColor = 1, PaletteMonochrome = 2, PaletteBlackWhite = 3 };

// PaletteMonochrome for "M", PaletteBlackWhite for "B", PaletteColor otherwise. Only the first
// argument counts, compared whole and case-sensitively.
uint16_t PaletteModeOf(int argc, const char* const* argv);

} // namespace app
