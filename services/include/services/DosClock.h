#pragma once
// The operating system's date and time through INT 21h 2Ah-2Dh. Nothing is converted or checked
// here: DOS alone decides what it accepts.

#include <cstdint>

#include "machine/seam/Machine.h"
#include "services/records/DateTimeRec.h"

namespace services {

void GetDosDate(pc::TMachine& M, TDateRec& D);
void GetDosTime(pc::TMachine& M, TTimeRec& T);

// Both return DOS's status byte: pc::dos::Accepted, or pc::dos::Refused (the clock is then unchanged).
uint8_t SetDosDate(pc::TMachine& M, TDateRec D);
// Hundredths are not sent: the DOS clock is set to a whole second.
uint8_t SetDosTime(pc::TMachine& M, TTimeRec T);

} // namespace services
