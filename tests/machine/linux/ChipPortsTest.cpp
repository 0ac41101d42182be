// The chip through the ports in its own form: what the kernel's driver cannot read or write.
#include "machine/linux/ChipPorts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeHostOs.h"

using namespace pc::host;
using hosttest::TFakeHostOs;
using pc::TCivilTime;

namespace {

bool Same(const TCivilTime& A, const TCivilTime& B) {
    return A.Year == B.Year && A.Month == B.Month && A.Day == B.Day && A.Hour == B.Hour && A.Minute == B.Minute &&
           A.Second == B.Second;
}

// One time and the bytes it must become when register B holds the given mode.
struct TFormCase {
    const char* Name;
    uint8_t B;
    TCivilTime Time;
    uint8_t Hours, Seconds, Century;   // the bytes the chip holds
};

} // namespace

// The raw bytes are checked before the time is read back: a mistake that writing and reading share
// would cancel out in the round trip alone.
TEST(ChipPorts, WrittenAndReadBackInEachFormTheChipCountsIn) {
    // In the 12-hour form PM adds 0x80: 11 PM is 0x11 | 0x80 = 0x91 and noon 0x92, while midnight
    // is a plain 0x12. The century byte follows the form too, 0x19 in BCD but 19 in binary.
    const TFormCase cases[] = {
        {"BCD 24-hour", 0x02, {1999, 12, 31, 23, 59, 58}, 0x23, 0x58, 0x19},
        {"binary 24-hour", 0x06, {1999, 12, 31, 23, 59, 58}, 23, 58, 19},
        {"BCD 12-hour, 11 PM", 0x00, {1999, 12, 31, 23, 59, 58}, 0x91, 0x58, 0x19},
        {"BCD 12-hour, midnight", 0x00, {2000, 1, 1, 0, 0, 1}, 0x12, 0x01, 0x20},
        {"BCD 12-hour, noon", 0x00, {2000, 2, 29, 12, 30, 0}, 0x92, 0x00, 0x20},
        {"binary 12-hour, 1 AM", 0x04, {2004, 2, 28, 1, 2, 3}, 1, 3, 20},
    };
    for (const TFormCase& c : cases) {
        TFakeHostOs os;
        // Set before the write, which is given no form and has to take it from this register.
        os.Cmos[pc::cmos::RegB] = c.B;
        const TCmosAccess cmos = CmosOf(os);
        WriteChipTime(cmos, c.Time);
        EXPECT_EQ(os.Cmos[pc::cmos::RegHours], c.Hours) << c.Name;
        EXPECT_EQ(os.Cmos[pc::cmos::RegSeconds], c.Seconds) << c.Name;
        EXPECT_EQ(os.Cmos[pc::cmos::RegCentury], c.Century) << c.Name;
        // A SET bit left behind would keep the clock standing still.
        EXPECT_EQ(os.Cmos[pc::cmos::RegB], c.B) << c.Name << ": B as it was, SET cleared";
        TCivilTime back;
        ASSERT_TRUE(ReadChipTime(cmos, back)) << c.Name;
        EXPECT_TRUE(Same(back, c.Time)) << c.Name << ": " << back.Year << "-" << back.Month << "-" << back.Day << " "
                                        << back.Hour << ":" << back.Minute << ":" << back.Second;
    }
}

// Contents that are no time are not taken for one; a century byte that is none is guessed.
TEST(ChipPorts, FieldsThatAreNoTimeAreNotRead) {
    // Value is a raw byte in the form that B selects. Day 0x30 is a good BCD number and fails only
    // together with February; the two century cases are still read, with year 99 taken as 1999.
    const struct {
        const char* Name;
        uint8_t B, Register, Value;
        bool Read;
        int Year;
    } cases[] = {
        {"a BCD nibble above 9", 0x02, pc::cmos::RegMinutes, 0x5A, false, 0},
        {"hour 24", 0x02, pc::cmos::RegHours, 0x24, false, 0},
        {"12-hour hour 0", 0x00, pc::cmos::RegHours, 0x00, false, 0},
        {"12-hour hour 13", 0x00, pc::cmos::RegHours, 0x13, false, 0},
        {"February 30th", 0x02, pc::cmos::RegDayOfMonth, 0x30, false, 0},
        {"binary minute 60", 0x06, pc::cmos::RegMinutes, 60, false, 0},
        {"no century, year 99", 0x02, pc::cmos::RegCentury, 0x00, true, 1999},
        {"a century that is no number", 0x02, pc::cmos::RegCentury, 0xFF, true, 1999},
    };
    for (const auto& c : cases) {
        TFakeHostOs os;
        os.Cmos[pc::cmos::RegB] = c.B;
        const TCmosAccess cmos = CmosOf(os);
        // A good time first, in the case's own form, so that the one byte planted next is the only
        // possible reason for a refusal.
        WriteChipTime(cmos, TCivilTime{1999, 2, 3, 4, 5, 6});
        os.Cmos[c.Register] = c.Value;
        TCivilTime back;
        EXPECT_EQ(ReadChipTime(cmos, back), c.Read) << c.Name;
        // After a refusal the contents of back are not looked at.
        if (c.Read) {
            EXPECT_EQ(back.Year, c.Year) << c.Name;
        }
    }
}

// What keeps the kernel's driver from serving the chip, one box for each register's trouble.
TEST(ChipPorts, ModesTheDriverCannotServeAreNamed) {
    // In register A bits 4 to 6 are the divider: 0x70 holds 111, 0x26 the running 010, and bit 7
    // is left out of the judgement. In B, 0x80 is SET, 0x04 binary and 0x02 the 24-hour form.
    const struct {
        uint8_t A, B;
        // The order counts: stopped, held, then the form. Binary and 12-hour together make one
        // sentence, so the last case, with a stopped divider, SET and binary, has three and not
        // more.
        std::vector<std::string> Found;
    } cases[] = {
        {0x26, 0x02, {}},
        {0xA6, 0x12, {}},  // an update in progress, update interrupts on
        {0x70, 0x02, {"The clock chip is stopped: its divider is 111, not 010 (register A 70h). Simulate is refused."}},
        {0x06, 0x02, {"The clock chip is stopped: its divider is 000, not 010 (register A 06h). Simulate is refused."}},
        {0x26, 0x82, {"The clock chip is held: SET is on (register B 82h). Simulate is refused."}},
        {0x26, 0x06, {"The clock chip counts in binary (register B 06h), which the RTC driver misreads: Simulate is refused."}},
        {0x26, 0x00,
         {"The clock chip keeps 12-hour time (register B 00h), which the RTC driver misreads: Simulate is refused."}},
        {0x26, 0x04,
         {"The clock chip counts in binary and keeps 12-hour time (register B 04h), which the RTC driver misreads: "
          "Simulate is refused."}},
        {0x76, 0x86,
         {"The clock chip is stopped: its divider is 111, not 010 (register A 76h). Simulate is refused.",
          "The clock chip is held: SET is on (register B 86h). Simulate is refused.",
          "The clock chip counts in binary (register B 86h), which the RTC driver misreads: Simulate is refused."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModeFindings(c.A, c.B), c.Found) << std::hex << int(c.A) << " " << int(c.B);
        // This asks only about the form, BCD with 24 hours. B = 0x82 therefore passes here
        // although ModeFindings reports the chip as held.
        EXPECT_EQ(DriverServes(c.B), (c.B & 0x06) == 0x02) << std::hex << int(c.B);
    }
}
