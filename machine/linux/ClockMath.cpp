#include "machine/linux/ClockMath.h"

#include "machine/linux/HostOs.h"
#include "machine/seam/PcArithmetic.h"

namespace pc::host {

// The rounded rate gives a day 2.4 ticks more than the count holds: the last ones read as its end.
uint32_t TicksFromNsOfDay(int64_t NsOfDay) {
    const int64_t ticks = int64_t(bios::TicksIn(NsOfDay));
    return ticks < bios::TicksPerDay ? uint32_t(ticks) : bios::TicksPerDay - 1;
}

// The first nanosecond of the day at which the count reaches Ticks.
int64_t NsOfDayFromTicks(uint32_t Ticks) { return int64_t(bios::FirstNsOfTicks(Ticks % bios::TicksPerDay)); }

uint8_t TMidnightCounter::Take(int64_t Day) {
    const int64_t passed = Seen && Day > LastDay ? Day - LastDay : 0;
    Rebase(Day);
    return passed > 0xFF ? 0xFF : uint8_t(passed);
}

void TMidnightCounter::Rebase(int64_t Day) {
    LastDay = Day;
    Seen = true;
}

} // namespace pc::host
