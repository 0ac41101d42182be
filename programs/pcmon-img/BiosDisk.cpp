/*
 * Turns a sector number counted from 0 into cylinder, head and sector, and reads it through the
 * BIOS, resetting the drive after each failed try.
 */
#include "BiosDisk.h"

#include "pcmon/real16/Runtime16.h"

namespace {
constexpr uint8_t DiskVector = 0x13, ResetDisk = 0x00, ReadSectors = 0x02;
}

bool TBiosDisk::Read(uint32_t Sector, char* Buffer) {
    const uint32_t track = Sector / SectorsPerTrack;
    const uint16_t sector = uint16_t(Sector % SectorsPerTrack + 1);
    const uint16_t head = uint16_t(track % Heads), cylinder = uint16_t(track / Heads);
    for (int tries = 0; tries < 3; ++tries) {
        rt16::TRegs r;
        r.AX = uint16_t(ReadSectors << 8 | 1);
        r.BX = rt16::Offset(Buffer); // ES is our segment
        // With 18 sectors and 2 heads, sector 2879 is cylinder 79, head 1, sector 18: CX 4F12h.
        r.CX = uint16_t((cylinder & 0xFF) << 8 | (cylinder >> 8 & 0x03) << 6 | sector);
        r.DX = uint16_t(head << 8 | Drive);
        rt16::Interrupt(DiskVector, r);
        if (!r.CF) return true;
        rt16::Interrupt(DiskVector, uint16_t(ResetDisk << 8), 0, 0, Drive);
    }
    return false;
}
