#include "app/PaletteChoice.h"

#include <cstring>

namespace app {

uint16_t PaletteModeOf(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr || argv[1] == nullptr) return PaletteColor;
    if (std::strcmp(argv[1], "M") == 0) return PaletteMonochrome;
    if (std::strcmp(argv[1], "B") == 0) return PaletteBlackWhite;
    return PaletteColor;
}

} // namespace app
