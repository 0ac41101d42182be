#pragma once
// The arithmetic of the real-PC runners' clocks (PCMON.COM, pcmon.img), apart from any port or call so that it is tested on the
// host too: timer counts and lengths, a date and time moved on, the chip's weekday.

#include <stdint.h>

#include "pcmon/lang/ScriptParser.h"

struct TRealInstant {
    pcmon::TDateTime Time;
    uint8_t Hundredths;
};

// Periods of the interval timer's 1193182 Hz input in Ns (whole ones), and microseconds in Ticks.
uint64_t TimerTicksIn(int64_t Ns);
uint64_t MicrosecondsIn(uint64_t Ticks);
uint64_t HundredthsIn(uint64_t Ticks);

// The BIOS count for a time of day, by DOS's own tick arithmetic.
uint32_t BiosCountAt(const TRealInstant& When);

// When plus Hundredths, by the Gregorian calendar.
TRealInstant Later(TRealInstant When, uint64_t Hundredths);

// 1 Sunday .. 7 Saturday, as the chip's day-of-week register counts.
int DayOfWeek(int Year, int Month, int Day);
