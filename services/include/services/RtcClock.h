#pragma once
// The real-time clock through the BIOS services INT 1Ah 02h-05h, which exchange packed BCD.
// Each returns the BIOS's carry flag: true when the BIOS refused (the chip never left its update
// cycle). The carry flag is not cleared before the call, and a read with it set still converts
// whatever the BIOS left in CX and DX.

#include "machine/seam/Machine.h"
#include "services/records/DateTimeRec.h"

namespace services {

bool GetRtcDate(pc::TMachine& M, TDateRec& D);
// The chip has no hundredths: T.Hundredths is always 0.
bool GetRtcTime(pc::TMachine& M, TTimeRec& T);

// Years from 2000 go as century 20, earlier ones as century 19. Years 2100..2255 go with a
// year-in-century above 99 (2100 sends A0h). A year below 1900 or above 2255 has no century and
// year byte pair at all, so nothing is sent, the clock keeps its date and the answer is true.
bool SetRtcDate(pc::TMachine& M, TDateRec D);
// Hundredths are dropped; the daylight-saving flag is sent as standard time.
bool SetRtcTime(pc::TMachine& M, TTimeRec T);

// Reads the DOS time and sets the RTC time to it; the RTC date is left alone.
bool CopyDosTimeToRtc(pc::TMachine& M);

} // namespace services
