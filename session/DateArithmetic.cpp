#include "DateArithmetic.h"

#include <chrono>

namespace session {

services::TDateRec AddDays(services::TDateRec D, int32_t Days) {
    using namespace std::chrono;
    const year_month_day from{year{D.Year}, month{D.Month}, day{D.Day}};
    if (!from.ok()) return D;  // not a date: leave it as DOS will judge it
    const year_month_day to{sys_days{from} + days{Days}};
    return services::TDateRec{uint16_t(int(to.year())), uint8_t(unsigned(to.month())), uint8_t(unsigned(to.day()))};
}

} // namespace session
