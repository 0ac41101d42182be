#include "Pit.h"

#include "Console.h"
#include "platform/dos32/Dos32.h"
#include "platform/dos32/PcPorts.h"

namespace check {
namespace {
constexpr uint16_t Channel0 = 0x40, ModePort = 0x43;
constexpr uint8_t LatchChannel0 = 0x00;
constexpr uint8_t ReadBackStatus0 = 0xE2; // read-back: the status of channel 0, not its count
constexpr uint8_t ReadBackBoth0 = 0xC2;   // read-back: its status, then its count
constexpr uint8_t StatusOutput = 0x80;

bool TickPending() {
    dos32::OutByte(PIC_MASTER_COMMAND, PIC_OCW3_READ_IRR);
    return dos32::InByte(PIC_MASTER_COMMAND) & 1;
}
} // namespace

uint16_t TPit::Count() {
    dos32::OutByte(ModePort, LatchChannel0);
    uint8_t low = dos32::InByte(Channel0);
    return uint16_t(low | dos32::InByte(Channel0) << 8);
}

bool TPit::Start() {
    dos32::OutByte(ModePort, ReadBackStatus0);
    CountMode = (dos32::InByte(Channel0) >> 1) & 7;
    if (CountMode >= 6)
        CountMode -= 4; // 6 and 7 are 2 and 3
    Last = Count();
    Clocks = 0;
    return CountMode == 2 || CountMode == 3;
}

uint64_t TPit::Stamp() {
    // Interrupts are off here: a period that began since the BIOS counted has its request pending.
    for (;;) {
        bool pending = TickPending();
        dos32::OutByte(ModePort, ReadBackBoth0);
        uint8_t status = dos32::InByte(Channel0);
        uint8_t low = dos32::InByte(Channel0);
        uint32_t count = low | dos32::InByte(Channel0) << 8;
        uint32_t left = count ? count : ClocksPerTick;
        uint32_t into = CountMode == 3 ? (status & StatusOutput ? 0 : ClocksPerTick / 2) + (ClocksPerTick - left) / 2
                                       : ClocksPerTick - left;
        if (TickPending() != pending)
            continue;
        return (uint64_t(BiosTicks()) + pending) * ClocksPerTick + into;
    }
}

uint64_t TPit::Sample() {
    uint16_t now = Count();
    uint16_t step = uint16_t(Last - now);
    Last = now;
    Clocks += CountMode == 3 ? step / 2 : step;
    return Clocks;
}

} // namespace check
