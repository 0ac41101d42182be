#include "Pit.h"

#include "Dos32.h"

namespace check {
namespace {
constexpr uint16_t Channel0 = 0x40, ModePort = 0x43;
constexpr uint8_t LatchChannel0 = 0x00;
constexpr uint8_t ReadBackStatus0 = 0xE2; // read-back: the status of channel 0, not its count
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

uint64_t TPit::Sample() {
    uint16_t now = Count();
    uint16_t step = uint16_t(Last - now);
    Last = now;
    Clocks += CountMode == 3 ? step / 2 : step;
    return Clocks;
}

} // namespace check
