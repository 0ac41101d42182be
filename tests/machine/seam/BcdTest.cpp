#include <gtest/gtest.h>

#include "machine/seam/PcArithmetic.h"

using namespace pc;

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

namespace {

TEST(FloorDiv, RoundsTowardsMinusInfinity) {
    struct { int64_t a, b, q; } cases[] = {{7, 2, 3}, {-7, 2, -4}, {-8, 2, -4}, {0, 5, 0}, {-1, 86400, -1}, {7, -2, -4}};
    for (const auto& c : cases) EXPECT_EQ(FloorDiv(c.a, c.b), c.q) << c.a << "/" << c.b;
}

TEST(TicksIn, WholeTicksRoundedDown) {
    // A tick is 65536 / 1193182 s, about 54.925 ms.
    struct { int64_t ns; int64_t ticks; } cases[] = {
        {0, 0}, {54'925'000, 0}, {54'926'000, 1}, {-1, -1}, {NsPerSecond, 18}, {86'400 * NsPerSecond, 1'573'042}};
    for (const auto& c : cases) EXPECT_EQ(int64_t(bios::TicksIn(c.ns)), c.ticks) << c.ns;
}

} // namespace
