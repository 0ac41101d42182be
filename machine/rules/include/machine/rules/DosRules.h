#pragma once
// What every DOS of this project takes at INT 21h 2Bh and 2Dh: years FirstYear..LastYear on a
// real calendar day, and a time of day with hundredths to 99. The emulated DOS and the host's
// DOS both apply them.

namespace pc::dos {

bool AcceptsDate(int Year, int Month, int Day);
bool AcceptsTime(int Hour, int Minute, int Second, int Hundredths);

} // namespace pc::dos
