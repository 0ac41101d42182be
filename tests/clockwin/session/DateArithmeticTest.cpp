// The date a number of days away, as the restore and the midnights handed to DOS count it.

#include <gtest/gtest.h>

#include "clockwin/session/DateArithmetic.h"

using services::TDateRec;

TEST(AddDays, GregorianDates) {
    const struct { TDateRec from; int32_t days; TDateRec to; } cases[] = {
        {{2026, 12, 31}, 1, {2027, 1, 1}},   {{2000, 2, 28}, 1, {2000, 2, 29}},  {{2100, 2, 28}, 1, {2100, 3, 1}},
        {{2004, 3, 1}, -1, {2004, 2, 29}},   {{1980, 1, 1}, -1, {1979, 12, 31}}, {{2026, 12, 22}, 10, {2027, 1, 1}},
        {{2026, 12, 22}, 0, {2026, 12, 22}}, {{2026, 2, 30}, 1, {2026, 2, 30}},  {{2026, 13, 1}, 5, {2026, 13, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(session::AddDays(c.from, c.days), c.to) << c.from.Year << "-" << int(c.from.Month) << "-"
                                                          << int(c.from.Day) << " + " << c.days;
}
