#pragma once
// The restore's last steps, shared by the session's restore and the emergency record's: the saved
// date plus the real midnights the counter holds, its time of day into the BIOS, and the chip
// from DOS's time.

#include "services/TickCounter.h"
#include "services/records/DateTimeRec.h"

namespace session {

void PutRealTimeBack(pc::TMachine& Machine, const services::TDateRec& Saved, services::TTickCounter& Counter);

} // namespace session
