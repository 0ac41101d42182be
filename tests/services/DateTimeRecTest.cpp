/*
 * Pins how the date and time records map to a 32-bit long, in both directions. The first field of
 * a record sits in the lowest bits and the last in the highest. The records' own bytes in memory
 * must match that long stored low byte first, and equality must notice a change in a single field.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "services/records/DateTimeRec.h"

using namespace services;

namespace {

struct TDateCase { TDateRec Date; uint32_t Long; };
struct TTimeCase { TTimeRec Time; uint32_t Long; };

// For 1999-12-31 the year is 0x07CF in the low word, the month 0x0C above it and the day 0x1F on
// top: 0x1F0C07CF. The rows of zeros and of all ones are no real dates; they must convert
// unchanged too.
TEST(TDateRec, LongFormHasYearThenMonthThenDay) {
    const TDateCase cases[] = {
        {{1999, 12, 31}, 0x1F0C07CF},
        {{2000, 2, 29}, 0x1D0207D0},
        {{2004, 2, 28}, 0x1C0207D4},
        {{0, 0, 0}, 0},
        {{0xFFFF, 0xFF, 0xFF}, 0xFFFFFFFF},
    };
    for (const TDateCase& c : cases) {
        EXPECT_EQ(DateToLong(c.Date), c.Long) << std::hex << c.Long;
        EXPECT_EQ(DateFromLong(c.Long), c.Date) << std::hex << c.Long;
    }
}

TEST(TTimeRec, LongFormHasHourThenMinuteThenSecondThenHundredths) {
    const TTimeCase cases[] = {
        {{23, 59, 50, 0}, 0x00323B17},
        {{12, 34, 56, 78}, 0x4E38220C},
        {{0, 0, 0, 99}, 0x63000000},
    };
    for (const TTimeCase& c : cases) {
        EXPECT_EQ(TimeToLong(c.Time), c.Long) << std::hex << c.Long;
        EXPECT_EQ(TimeFromLong(c.Long), c.Time) << std::hex << c.Long;
    }
}

TEST(DateTimeRec, MemoryLayoutIsTheLittleEndianLongForm) {
    const uint8_t timeBytes[4] = {0x17, 0x3B, 0x32, 0x00};
    TTimeRec t;
    std::memcpy(&t, timeBytes, 4);
    EXPECT_EQ(t, (TTimeRec{23, 59, 50, 0}));

    const TDateRec d{1999, 12, 31};
    uint8_t dateBytes[4];
    std::memcpy(dateBytes, &d, 4);
    const uint8_t expected[4] = {0xCF, 0x07, 0x0C, 0x1F};
    EXPECT_EQ(std::memcmp(dateBytes, expected, 4), 0);
}

TEST(DateTimeRec, EqualityLooksAtEveryField) {
    const TDateRec d{2000, 1, 1};
    EXPECT_FALSE(d == (TDateRec{2001, 1, 1}));
    EXPECT_FALSE(d == (TDateRec{2000, 2, 1}));
    EXPECT_FALSE(d == (TDateRec{2000, 1, 2}));
    const TTimeRec t{1, 2, 3, 4};
    EXPECT_FALSE(t == (TTimeRec{0, 2, 3, 4}));
    EXPECT_FALSE(t == (TTimeRec{1, 0, 3, 4}));
    EXPECT_FALSE(t == (TTimeRec{1, 2, 0, 4}));
    EXPECT_FALSE(t == (TTimeRec{1, 2, 3, 0}));
}

} // namespace
