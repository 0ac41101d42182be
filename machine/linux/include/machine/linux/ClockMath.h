#pragma once
// The arithmetic between the host's clocks and the PC's answers: timer ticks of the local time of
// day, and midnights counted between two readings. (Packed BCD is the seam's ChipFormat.h.)

#include <cstdint>

namespace pc::host {

// Timer ticks in a time of day given in nanoseconds since midnight, and back.
uint32_t TicksFromNsOfDay(int64_t NsOfDay);
int64_t NsOfDayFromTicks(uint32_t Ticks);

// Local midnights passed between two readings of the time of day, as the BIOS reports them once.
class TMidnightCounter {
public:
    // Day is a day number (days from any fixed day). The first reading, and a clock put back,
    // count none. At most FFh are reported.
    uint8_t Take(int64_t Day);
    // The clock was set: its new day is the base, and no midnight is pending.
    void Rebase(int64_t Day);

private:
    int64_t LastDay = 0;
    bool Seen = false;
};

} // namespace pc::host
