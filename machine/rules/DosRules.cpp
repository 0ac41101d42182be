/*
 * Range checks for a DOS date and time: the year bounds are tested first, then the calendar
 * settles month and day, leap years included.
 */
#include "machine/rules/DosRules.h"

#include "machine/rules/Calendar.h"
#include "machine/seam/PcConstants.h"

namespace pc::dos {

bool AcceptsDate(int Year, int Month, int Day) {
    return Year >= FirstYear && Year <= LastYear && IsValidDate(Year, Month, Day);
}

bool AcceptsTime(int Hour, int Minute, int Second, int Hundredths) {
    return Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 &&
           Hundredths >= 0 && Hundredths <= 99;
}

} // namespace pc::dos
