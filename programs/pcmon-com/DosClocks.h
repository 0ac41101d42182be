#pragma once
// A real PC's three clocks under DOS set to one date and time, and DOS's clock read: what `boot`
// does under DOS and what the real time is given back with.

#include <stdint.h>

#include "pcmon/real16/ClockMath.h"

// The chip and the BIOS count (ChipClock.h), then DOS's date and time (INT 21h 2Bh, 2Dh; a year
// before 1980 sets DOS to 1980-01-01).
void SetClocks(const TRealInstant& When);

// DOS's date and time now.
TRealInstant DosNow();
