/*
 * Checks the conversions between numbers and the clock chip's register bytes, then the rounding
 * division and the tick count. Most tests run a table of inputs and expected results; round trips
 * and range checks cover whole sets of values. The plain BCD conversions take any byte, while the
 * checked ones answer -1 for a byte that is no valid value. The chip's field and hour functions
 * take register B as well, and encoding and decoding must be given the same B to agree.
 */
#include <gtest/gtest.h>

#include "machine/seam/ChipFormat.h"
#include "machine/seam/PcArithmetic.h"

using namespace pc;

namespace {

struct TBcdCase { uint8_t Bcd; uint8_t Bin; };

// The high nibble counts tens and the low one units, even above 9: 0x1A is 1 * 10 + 10 = 20, and
// 0xFF is 15 * 10 + 15 = 165.
TEST(BcdToBin, ConvertsPackedBytesIncludingNonDecimalNibbles) {
    const TBcdCase cases[] = {{0x00, 0}, {0x59, 59}, {0x99, 99}, {0x1A, 20}, {0xFF, 165}, {0x80, 80}, {0x09, 9}};
    for (const TBcdCase& c : cases) EXPECT_EQ(BcdToBin(c.Bcd), c.Bin) << std::hex << int(c.Bcd);
}

// Only four bits hold the tens, so they wrap at 16: 160 has 16 tens and gives 0x00, and 255 has
// 25, which leaves 9 and gives 0x95.
TEST(BinToBcd, PacksAndWrapsTheTensAboveNinetyNine) {
    const TBcdCase cases[] = {{0x00, 0}, {0x59, 59}, {0x99, 99}, {0xA0, 100}, {0xF9, 159}, {0x00, 160}, {0x95, 255}, {0x20, 20}};
    for (const TBcdCase& c : cases) EXPECT_EQ(BinToBcd(c.Bin), c.Bcd) << int(c.Bin);
}

TEST(Bcd, RoundTripsEveryTwoDigitValue) {
    for (unsigned v = 0; v <= 99; ++v) EXPECT_EQ(BcdToBin(BinToBcd(uint8_t(v))), v);
}

TEST(Bcd, ResultsStayInTheirRanges) {
    // The counter is wider than a byte, because a uint8_t never passes 255 and the loop would not
    // end.
    for (unsigned b = 0; b <= 255; ++b) {
        EXPECT_LE(BcdToBin(uint8_t(b)), 165);
        // 249 is 0xF9: the tens nibble can reach 15, but the units stay at 9 or below.
        EXPECT_LE(BinToBcd(uint8_t(b)), 249);
    }
}

TEST(CheckedBcd, PacksAndUnpacksTwoDigits) {
    struct Case { int Value; uint8_t Bcd; };
    for (const Case c : {Case{0, 0x00}, Case{9, 0x09}, Case{10, 0x10}, Case{59, 0x59}, Case{99, 0x99}, Case{20, 0x20}}) {
        EXPECT_EQ(BinToBcd(uint8_t(c.Value)), c.Bcd) << c.Value;
        EXPECT_EQ(CheckedBcdToBin(c.Bcd), c.Value);
    }
}

// One bad nibble, high or low, is enough for -1, which no valid byte gives since those decode to 0
// to 99.
TEST(CheckedBcd, RefusesNibblesAboveNine) {
    for (const uint8_t b : {uint8_t(0x0A), uint8_t(0x1F), uint8_t(0xA0), uint8_t(0xFF)})
        EXPECT_EQ(CheckedBcdToBin(b), -1) << int(b);
}

// Register B's four forms of a field: BCD or binary, 24- or 12-hour.
constexpr uint8_t Forms[] = {cmos::Hour24, cmos::Hour24 | cmos::DM, 0, cmos::DM};

TEST(ChipField, DecodesWhatItEncodesInEitherDataMode) {
    for (const uint8_t b : Forms)
        for (int n = 0; n <= 99; ++n) EXPECT_EQ(cmos::DecodeField(cmos::EncodeField(n, b), b), n) << int(b) << " " << n;
}

TEST(ChipField, BcdChecksItsNibblesBinaryTakesTheByte) {
    EXPECT_EQ(cmos::DecodeField(0x5A, cmos::Hour24), -1);
    EXPECT_EQ(cmos::DecodeField(0xA5, 0), -1);
    EXPECT_EQ(cmos::DecodeField(0x5A, cmos::DM), 0x5A);
    EXPECT_EQ(cmos::DecodeField(0xFF, cmos::DM), 0xFF);
}

TEST(ChipHour, DecodesEveryHourItEncodesInEachForm) {
    for (const uint8_t b : Forms)
        for (int h = 0; h < 24; ++h) EXPECT_EQ(cmos::DecodeHourField(cmos::EncodeHourField(h, b), b), h) << int(b) << " " << h;
}

// Twelve counts as zero in its half of the day: 12 AM is hour 0 and 12 PM is hour 12, while 1 PM
// is 13.
TEST(ChipHour, TwelveHourFormRunsTwelveThenOneToElevenWithPm) {
    struct Case { int Twelve; bool Pm; int Hour; };
    for (const Case c : {Case{12, false, 0}, Case{1, false, 1}, Case{11, false, 11}, Case{12, true, 12}, Case{1, true, 13},
                         Case{11, true, 23}})
        EXPECT_EQ(cmos::HourOfDay(c.Twelve, c.Pm), c.Hour) << c.Twelve << (c.Pm ? " PM" : " AM");
}

// In the 12-hour forms bit 7 marks PM and the rest must be 1 to 12, so 0x93 is refused as 13 PM.
TEST(ChipHour, RefusesWhatIsNoHourOfTheForm) {
    struct Case { uint8_t Value, B; };
    const Case cases[] = {
        {0x24, cmos::Hour24},                        // BCD 24
        {24, cmos::Hour24 | cmos::DM},               // binary 24
        {0x1A, cmos::Hour24},                        // a nibble above 9
        {0x00, 0}, {0x80, 0},                        // 12-hour 0, AM and PM
        {0x13, 0}, {0x93, 0},                        // 12-hour 13
        {13, cmos::DM}, {uint8_t(0x80 | 13), cmos::DM},
        {0x8A, 0},                                   // a PM hour with a nibble above 9
    };
    for (const Case& c : cases) EXPECT_EQ(cmos::DecodeHourField(c.Value, c.B), -1) << std::hex << int(c.Value) << " B=" << int(c.B);
}

// Years 80 to 99 belong to century 19 and those below 80 to century 20. The -1 of a refused field
// falls below the pivot as well.
TEST(Century, TwoDigitYearsFromThePivotAreThe1900s) {
    struct Case { int Year; uint8_t Century; };
    for (const Case c : {Case{0, 20}, Case{79, 20}, Case{80, 19}, Case{99, 19}, Case{-1, 20}})
        EXPECT_EQ(cmos::CenturyOfYear(c.Year), c.Century) << c.Year;
}

TEST(ChipField, WritesADateAndTimeSecondsToCenturyInTheFormOfB) {
    struct TTime { int Year, Month, Day, Hour, Minute, Second; };
    struct TWrite { uint8_t Register, Value; };
    struct Case { uint8_t B; TWrite Want[8]; };
    const TTime t{1999, 12, 31, 23, 59, 58};
    const Case cases[] = {
        {cmos::Hour24, {{0x00, 0x58}, {0x02, 0x59}, {0x04, 0x23}, {0x06, 0x06}, {0x07, 0x31}, {0x08, 0x12}, {0x09, 0x99}, {0x32, 0x19}}},
        {cmos::DM, {{0x00, 58}, {0x02, 59}, {0x04, 0x80 | 11}, {0x06, 6}, {0x07, 31}, {0x08, 12}, {0x09, 99}, {0x32, 19}}},
    };
    for (const Case& c : cases) {
        TWrite got[9]{};
        int n = 0;
        // The count goes on past the array while the store does not, so surplus writes fail the
        // check of n instead of overrunning got. The 6 is the weekday, expected unchanged in
        // register 0x06.
        cmos::WriteTimeFields(c.B, t, 6, [&](uint8_t Register, uint8_t Value) {
            if (n < 9) got[n] = {Register, Value};
            ++n;
        });
        ASSERT_EQ(n, 8) << int(c.B);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(got[i].Register, c.Want[i].Register) << int(c.B) << " write " << i;
            EXPECT_EQ(got[i].Value, c.Want[i].Value) << int(c.B) << " write " << i;
        }
    }
}

static_assert(BcdToBin(0x59) == 59 && BinToBcd(59) == 0x59, "usable in constant expressions");
// With B at 0, 0x82 is PM plus BCD 2, hence 14.
static_assert(cmos::DecodeHourField(0x82, 0) == 14 && CheckedBcdToBin(0x42) == 42, "and the checked reads");

} // namespace

namespace {

// C++ division cuts towards zero and would make -7 / 2 equal -3; here it is -4. So -1 / 86400 is
// -1, the day before.
TEST(FloorDiv, RoundsTowardsMinusInfinity) {
    struct { int64_t a, b, q; } cases[] = {{7, 2, 3}, {-7, 2, -4}, {-8, 2, -4}, {0, 5, 0}, {-1, 86400, -1}, {7, -2, -4}};
    for (const auto& c : cases) EXPECT_EQ(FloorDiv(c.a, c.b), c.q) << c.a << "/" << c.b;
}

// One nanosecond before zero is already tick -1. A second holds about 18.2 ticks and counts 18.
TEST(TicksIn, WholeTicksRoundedDown) {
    // A tick is 65536 / 1193182 s, about 54.925 ms.
    struct { int64_t ns; int64_t ticks; } cases[] = {
        {0, 0}, {54'925'000, 0}, {54'926'000, 1}, {-1, -1}, {NsPerSecond, 18}, {86'400 * NsPerSecond, 1'573'042}};
    for (const auto& c : cases) EXPECT_EQ(int64_t(bios::TicksIn(c.ns)), c.ticks) << c.ns;
}

} // namespace
