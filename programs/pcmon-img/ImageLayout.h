#pragma once
// How pcmon.img lays out a 1.44 MB floppy, as pcmon-image writes it and the interpreter reads it:
// sector 0 the boot sector, then the interpreter, then one directory sector, then each script
// from a sector of its own. Sectors count from 0 (LBA).

#include <stdint.h>

namespace pcimg {

inline constexpr uint32_t SectorSize = 512;
inline constexpr uint32_t FloppySectors = 2880; // 80 cylinders, 2 heads, 18 sectors
inline constexpr uint32_t FloppySectorsPerTrack = 18, FloppyHeads = 2;
// Where the boot sector finds how many sectors of interpreter follow it (a 16-bit word).
inline constexpr uint32_t InterpreterSectorsAt = 0x1FC;
inline constexpr uint32_t MaxCases = 10;
inline constexpr uint32_t MaxNameLength = 39;
inline constexpr char Magic[8] = {'P', 'C', 'M', 'O', 'N', 'I', 'M', 'G'};
inline constexpr uint16_t Version = 1;

struct TCase {
    char Name[MaxNameLength + 1]; // ends in a NUL
    uint32_t FirstSector;
    uint32_t Length; // bytes
};

struct TDirectory {
    char Magic[8];
    uint16_t Version;
    uint8_t Keep;  // leave the clocks as the scripts set them
    uint8_t Count; // cases
    TCase Cases[MaxCases];
};
static_assert(sizeof(TCase) == 48 && sizeof(TDirectory) == 12 + 48 * MaxCases && sizeof(TDirectory) <= SectorSize,
              "one sector, the same on the host and the 16-bit target");

} // namespace pcimg
