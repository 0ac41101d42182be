#include "clockwin/session/DateArithmetic.h"

#include "machine/rules/Calendar.h"

namespace session {

services::TDateRec AddDays(services::TDateRec D, int32_t Days) {
    if (!pc::IsValidDate(D.Year, D.Month, D.Day)) return D;  // not a date: leave it as DOS will judge it
    const pc::TCivilDate to = pc::DateFromDays1980(pc::DaysFrom1980(D.Year, D.Month, D.Day) + Days);
    return services::TDateRec{uint16_t(to.Year), uint8_t(to.Month), uint8_t(to.Day)};
}

} // namespace session
