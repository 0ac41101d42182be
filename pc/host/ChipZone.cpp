#include "pc/host/ChipZone.h"

#include <cstdio>
#include <cstring>

namespace pc::host {

TChipZone ReadChipZone(const char* Path) {
    std::FILE* f = std::fopen(Path, "re");
    if (f == nullptr) return TChipZone::Utc;
    char line[64] = {};
    bool local = false;
    for (int n = 0; n < 3 && std::fgets(line, sizeof line, f) != nullptr; ++n)
        if (n == 2) local = std::strncmp(line, "LOCAL", 5) == 0 && (line[5] == '\n' || line[5] == '\0');
    std::fclose(f);
    return local ? TChipZone::Local : TChipZone::Utc;
}

} // namespace pc::host
