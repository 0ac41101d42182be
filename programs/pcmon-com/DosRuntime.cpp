#include "DosRuntime.h"

#include "machine/seam/PcConstants.h"

namespace dosrt {

rt16::TRegs Dos(uint16_t AX, uint16_t BX, uint16_t CX, uint16_t DX) {
    return rt16::Interrupt(pc::DosVector, AX, BX, CX, DX);
}

bool Write(uint16_t Handle, const char* Data, size_t Length) {
    while (Length > 0) {
        const uint16_t chunk = Length > 0x4000 ? 0x4000 : uint16_t(Length);
        const rt16::TRegs r = Dos(0x4000, Handle, chunk, rt16::Offset(Data));
        if (r.CF || r.AX != chunk) return false;
        Data += chunk;
        Length -= chunk;
    }
    return true;
}

int Read(uint16_t Handle, char* Data, size_t Length) {
    const rt16::TRegs r = Dos(0x3F00, Handle, uint16_t(Length), rt16::Offset(Data));
    return r.CF ? -1 : int(r.AX);
}

const char* CommandTail(size_t& Length) {
    // Offset 80h of the prefix DOS builds in front of the image: its length, then its text.
    const char* tail = reinterpret_cast<const char*>(uintptr_t(0x80));
    asm("" : "+r"(tail)); // an address the compiler knows nothing of, not an empty object's
    Length = uint8_t(tail[0]);
    return tail + 1;
}

} // namespace dosrt
