#pragma once
// Elapsed time by the timer chip's channel 0, the one that raises IRQ 0, in whatever mode the
// BIOS left it (2 counts down by one each clock, 3 by two, twice a period). Sampled often enough
// (within half a period, 27 ms), the sum of the steps is the time since Start, in the chip's
// clocks, with interrupts on or off.

#include <stdint.h>

#include "machine/seam/PcConstants.h"

namespace check {

class TPit {
public:
    static constexpr uint32_t Hz = uint32_t(pc::bios::TimerHz);
    static constexpr uint32_t ClocksPerTick = uint32_t(pc::bios::TimerDivisor);

    // False when channel 0 is not in mode 2 or 3 (its status by the 8254's read-back command).
    bool Start();
    // The clocks since Start.
    uint64_t Sample();
    uint8_t Mode() const { return CountMode; }
    // A moment in clocks, from the BIOS's tick count and where channel 0 is in its period (in mode
    // 3 its output is high in the first half), for comparing stamps of different runs. After Start.
    uint64_t Stamp();

private:
    uint16_t Count();

    uint8_t CountMode = 0;
    uint16_t Last = 0;
    uint64_t Clocks = 0;
};

} // namespace check
