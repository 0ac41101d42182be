#pragma once
// The clock chip and the BIOS count of a real PC, set to one date and time or read: what `boot`
// does on a bare BIOS and what the real time is given back with (DOS adds its own clock on top).

#include <stdint.h>

#include "pcmon/real16/ClockMath.h"
#include "pcmon/real16/PitClock.h"

// The chip (SET, the fields in the chip's own BCD or binary and 12- or 24-hour form, the century
// byte, SET cleared), then the BIOS count (INT 1Ah 01h, by DOS's tick arithmetic).
void SetChipAndBiosCount(const TRealInstant& When);

// The chip's date and time, read just after an update ends (waiting up to a second and a bit on
// Clock) so that its hundredths are about 0. False when the chip never showed a valid time.
bool ReadChip(TPitClock& Clock, TRealInstant& Now);
