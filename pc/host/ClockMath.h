#pragma once
// The arithmetic between the host's clocks and the PC's answers: packed BCD at the RTC services,
// timer ticks of the local time of day, midnights counted between two readings, and the date and
// time DOS accepts.

#include <cstdint>

namespace pc::host {

// 0..99 as a packed BCD byte.
uint8_t PackBcd(int Value);
// False for a nibble above 9.
bool UnpackBcd(uint8_t Bcd, int& Value);

// Timer ticks in a time of day given in nanoseconds since midnight, and back.
uint32_t TicksFromNsOfDay(int64_t NsOfDay);
int64_t NsOfDayFromTicks(uint32_t Ticks);

// The date and time DOS takes: years FirstYear..LastYear, a real calendar day; hundredths to 99.
bool DosAcceptsDate(int Year, int Month, int Day);
bool DosAcceptsTime(int Hour, int Minute, int Second, int Hundredths);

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
