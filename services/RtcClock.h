#pragma once
// The real-time clock through the BIOS services INT 1Ah 02h-05h, which exchange packed BCD.
// The carry flag is neither cleared nor looked at: a clock that is not running gives whatever the
// BIOS leaves in CX and DX, converted like any other value.

#include "pc/Machine.h"
#include "DateTimeRec.h"

void GetRtcDate(pc::TMachine& M, TDateRec& D);
// The chip has no hundredths: T.Hundredths is always 0.
void GetRtcTime(pc::TMachine& M, TTimeRec& T);

// Years from 2000 go as century 20, earlier ones as century 19. Years 2100..2255 go with a
// year-in-century above 99 (2100 sends A0h). A year below 1900 or above 2255 has no century and
// year byte pair at all, so nothing is sent and the clock keeps its date.
void SetRtcDate(pc::TMachine& M, TDateRec D);
// Hundredths are dropped; the daylight-saving flag is sent as standard time.
void SetRtcTime(pc::TMachine& M, TTimeRec T);

// Reads the DOS time and sets the RTC time to it; the RTC date is left alone.
void CopyDosTimeToRtc(pc::TMachine& M);
