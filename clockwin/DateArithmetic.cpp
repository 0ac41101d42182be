#include "clockwin/DateArithmetic.h"

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int MonthLength(int y, int m) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeap(y)) ? 29 : lengths[(m - 1) % 12];
}
} // namespace

TDateRec AddDays(TDateRec D, uint32_t Days) {
    int y = D.Year, m = D.Month, d = D.Day;
    if (m < 1 || m > 12 || d < 1) return D;  // not a date: leave it as DOS will judge it
    for (uint32_t i = 0; i < Days; ++i) {
        if (++d > MonthLength(y, m)) {
            d = 1;
            if (++m > 12) { m = 1; ++y; }
        }
    }
    return TDateRec{uint16_t(y), uint8_t(m), uint8_t(d)};
}
