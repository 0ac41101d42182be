#pragma once
// The boot drive's sectors by number through INT 13h 02h, one at a time, by the geometry the boot
// sector found.

#include <stdint.h>

class TBiosDisk {
public:
    TBiosDisk(uint8_t OfDrive, uint16_t OfSectorsPerTrack, uint16_t OfHeads)
        : Drive(OfDrive), SectorsPerTrack(OfSectorsPerTrack), Heads(OfHeads) {}
    // 512 bytes at Buffer (in our segment); false after three tries.
    bool Read(uint32_t Sector, char* Buffer);

private:
    uint8_t Drive;
    uint16_t SectorsPerTrack, Heads;
};
