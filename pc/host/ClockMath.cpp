#include "pc/host/ClockMath.h"

#include "pc/PcConstants.h"
#include "pc/host/HostOs.h"

namespace pc::host {

uint8_t PackBcd(int Value) { return uint8_t((Value / 10 % 10) << 4 | Value % 10); }

bool UnpackBcd(uint8_t Bcd, int& Value) {
    if ((Bcd >> 4) > 9 || (Bcd & 0x0F) > 9) return false;
    Value = (Bcd >> 4) * 10 + (Bcd & 0x0F);
    return true;
}

// Ticks = ns x TimerHz / (TimerDivisor x 1e9), split so that no product leaves 64 bits on 32-bit x86.
// The rounded rate gives a day 2.4 ticks more than the count holds: the last ones read as its end.
uint32_t TicksFromNsOfDay(int64_t NsOfDay) {
    const int64_t seconds = NsOfDay / NsPerSecond, ns = NsOfDay % NsPerSecond;
    const int64_t scaled = seconds * bios::TimerHz + ns * bios::TimerHz / NsPerSecond;
    const int64_t ticks = scaled / bios::TimerDivisor;
    return ticks < bios::TicksPerDay ? uint32_t(ticks) : bios::TicksPerDay - 1;
}

// The first nanosecond of the day at which the count reaches Ticks.
int64_t NsOfDayFromTicks(uint32_t Ticks) {
    const int64_t scaled = int64_t(Ticks % bios::TicksPerDay) * bios::TimerDivisor;
    const int64_t rest = scaled % bios::TimerHz * NsPerSecond;
    return scaled / bios::TimerHz * NsPerSecond + (rest + bios::TimerHz - 1) / bios::TimerHz;
}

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
