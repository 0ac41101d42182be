#pragma once
// A real PC's three clocks set to one date and time, and DOS's clock read: what `boot` does on a
// real PC and what the real time is given back with.

#include <stdint.h>

#include "ClockMath.h"

// The chip (SET, the fields in the chip's own BCD or binary and 12- or 24-hour form, the century
// byte, SET cleared), then the BIOS count (INT 1Ah 01h, by DOS's tick arithmetic), then DOS's date
// and time (INT 21h 2Bh, 2Dh; a year before 1980 sets DOS to 1980-01-01).
void SetClocks(const TRealInstant& When);

// DOS's date and time now.
TRealInstant DosNow();
