#include <gtest/gtest.h>

#include "services/Bcd.h"

using namespace services;

namespace {

struct TBcdCase { uint8_t Bcd; uint8_t Bin; };

TEST(BcdToBin, ConvertsPackedBytesIncludingNonDecimalNibbles) {
    const TBcdCase cases[] = {{0x00, 0}, {0x59, 59}, {0x99, 99}, {0x1A, 20}, {0xFF, 165}, {0x80, 80}, {0x09, 9}};
    for (const TBcdCase& c : cases) EXPECT_EQ(BcdToBin(c.Bcd), c.Bin) << std::hex << int(c.Bcd);
}

TEST(BinToBcd, PacksAndWrapsTheTensAboveNinetyNine) {
    const TBcdCase cases[] = {{0x00, 0}, {0x59, 59}, {0x99, 99}, {0xA0, 100}, {0xF9, 159}, {0x00, 160}, {0x95, 255}, {0x20, 20}};
    for (const TBcdCase& c : cases) EXPECT_EQ(BinToBcd(c.Bin), c.Bcd) << int(c.Bin);
}

TEST(Bcd, RoundTripsEveryTwoDigitValue) {
    for (unsigned v = 0; v <= 99; ++v) EXPECT_EQ(BcdToBin(BinToBcd(uint8_t(v))), v);
}

TEST(Bcd, ResultsStayInTheirRanges) {
    for (unsigned b = 0; b <= 255; ++b) {
        EXPECT_LE(BcdToBin(uint8_t(b)), 165);
        EXPECT_LE(BinToBcd(uint8_t(b)), 249);
    }
}

static_assert(BcdToBin(0x59) == 59 && BinToBcd(59) == 0x59, "usable in constant expressions");

} // namespace
