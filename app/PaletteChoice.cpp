#include "app/PaletteChoice.h"

#include <cstring>

uint16_t PaletteModeOf(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr || argv[1] == nullptr) return 1;
    if (std::strcmp(argv[1], "M") == 0) return 2;
    if (std::strcmp(argv[1], "B") == 0) return 3;
    return 1;
}
