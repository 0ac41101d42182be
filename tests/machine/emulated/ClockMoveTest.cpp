// Moving all the machine's clocks at once: the same state as a twin that ran that much longer (or
// shorter), the chip's own calendar backwards, the BIOS's midnights and DOS's date, and nothing
// that a program watching the ports could take for an access.

#include "PcFixture.h"

#include <array>
#include <string>

namespace {

// Everything the clocks show, read without disturbing the chip; DOS is read last, as its reads
// take the midnights.
struct TClocks {
    std::array<uint8_t, 11> Chip; // 00h..09h and 32h
    uint32_t Ticks;
    uint16_t DosYear, DosMonthDay, DosTime, DosSecond;

    bool operator==(const TClocks&) const = default;
};

std::string Show(const TClocks& c) {
    char text[160];
    std::snprintf(text, sizeof text, "chip %02X%02X-%02X-%02X %02X:%02X:%02X w%02X, ticks %06X, DOS %04u-%04X %04X:%02X",
                  c.Chip[10], c.Chip[9], c.Chip[8], c.Chip[7], c.Chip[4], c.Chip[2], c.Chip[0], c.Chip[6], c.Ticks,
                  c.DosYear, c.DosMonthDay, c.DosTime, c.DosSecond);
    return text;
}

TClocks Read(pc::TEmulatedPc& Pc) {
    TClocks c{};
    for (uint8_t reg = 0; reg < 10; ++reg) c.Chip[reg] = Pc.PeekCmos(reg);
    c.Chip[10] = Pc.PeekCmos(pc::cmos::RegCentury);
    c.Ticks = Pc.PeekTicks();
    pc::TRegisters date, time;
    date.SetAH(pc::dos::GetDate);
    Pc.Interrupt(pc::DosVector, date);
    time.SetAH(pc::dos::GetTime);
    Pc.Interrupt(pc::DosVector, time);
    c.DosYear = date.CX;
    c.DosMonthDay = date.DX;
    c.DosTime = time.CX;
    c.DosSecond = time.DX;
    return c;
}

} // namespace

class ClockMove : public PcFixture {
protected:
    static constexpr int64_t Hour = 3600 * Second;

    // Boots on a fresh clock in the chip form given by register B (SET clear).
    void BootIn(pc::TCivilTime When, uint8_t ModeB, int64_t PhaseNs = 0) {
        Clock = pc::TManualClock();
        Boot(When, PhaseNs);
        if (ModeB != pc::cmos::Hour24) {
            // The power-on fields again in the new form, written while SET holds the chip.
            const uint8_t bcd[] = {0x00, 0x02, 0x04, 0x06, 0x07, 0x08, 0x09};
            uint8_t value[7];
            for (int i = 0; i < 7; ++i) value[i] = Pc->PeekCmos(bcd[i]);
            SetCmos(pc::cmos::RegB, uint8_t(ModeB | pc::cmos::SET));
            const bool binary = ModeB & pc::cmos::DM;
            for (int i = 0; i < 7; ++i) {
                uint8_t v = value[i];
                int n = (v >> 4) * 10 + (v & 15);
                if (bcd[i] == 0x04 && !(ModeB & pc::cmos::Hour24)) {
                    const bool pm = n >= 12;
                    n = n % 12 == 0 ? 12 : n % 12;
                    v = uint8_t((binary ? n : (n / 10) << 4 | n % 10) | (pm ? pc::cmos::HourPm : 0));
                } else {
                    v = binary ? uint8_t(n) : v;
                }
                SetCmos(bcd[i], v);
            }
            SetCmos(pc::cmos::RegB, ModeB);
        }
    }
};

// Booted alike, one machine runs to At and is moved by Delta; its twin runs to At + Delta. From
// then on both run on together.
TEST_F(ClockMove, AMoveGivesWhatATwinShowsThatRanThatMuchLongerOrShorter) {
    struct { const char* name; pc::TCivilTime boot; int64_t at, delta; } cases[] = {
        {"a second on", {1999, 12, 31, 23, 59, 58}, 300 * Ms, Second},
        {"into the new year", {1999, 12, 31, 23, 59, 50}, 2 * Second, 9 * Second + 500 * Ms},
        {"an hour on", {2000, 3, 26, 1, 59, 0}, 10 * Second, Hour},
        {"an hour back", {2000, 10, 29, 3, 1, 0}, 2 * Hour, -Hour},
        {"back across midnight", {1999, 12, 31, 23, 59, 0}, 2 * Hour, -(Hour + 3 * Second)},
        {"back across the leap day", {2000, 2, 28, 22, 0, 0}, 30 * Hour, -(25 * Hour + 7 * Ms)},
        {"three days on", {2004, 2, 27, 8, 0, 0}, 1 * Second, 3 * 24 * Hour},
        {"three days back", {2001, 1, 1, 0, 0, 1}, 80 * Hour, -3 * 24 * Hour},
        {"200 days on", {1998, 2, 27, 17, 3, 5}, 0, 200 * 24 * Hour + 3601 * Second},
        {"200 days back", {1998, 2, 27, 17, 3, 5}, 201 * 24 * Hour, -200 * 24 * Hour - 1234 * Ms},
        {"a fraction back", {2000, 1, 1, 0, 0, 0}, 1200 * Ms, -700 * Ms},
    };
    const uint8_t modes[] = {pc::cmos::Hour24, pc::cmos::Hour24 | pc::cmos::DM, 0x00, pc::cmos::DM};
    for (const auto& c : cases) {
        for (const uint8_t mode : modes) {
            SCOPED_TRACE(testing::Message() << c.name << ", B=" << int(mode));
            BootIn(c.boot, mode, 250 * Ms);
            At(Clock.NowNs() + c.at + c.delta);
            const TClocks twin = Read(*Pc);
            const int64_t twinDue = Pc->NextDosSecondChangeNs() - Clock.NowNs();
            At(Clock.NowNs() + 1500 * Ms);
            const TClocks twinLater = Read(*Pc);

            BootIn(c.boot, mode, 250 * Ms);
            At(Clock.NowNs() + c.at);
            Pc->MoveClocks(c.delta);
            const TClocks moved = Read(*Pc);
            EXPECT_EQ(moved, twin) << Show(moved) << "\n  twin " << Show(twin);
            EXPECT_EQ(Pc->NextDosSecondChangeNs() - Clock.NowNs(), twinDue) << "DOS's next second";
            At(Clock.NowNs() + 1500 * Ms);
            const TClocks movedLater = Read(*Pc);
            EXPECT_EQ(movedLater, twinLater) << Show(movedLater) << "\n  twin " << Show(twinLater);
        }
    }
}

TEST_F(ClockMove, TheChipKeepsItsOwnCalendarBothWays) {
    struct { const char* name; pc::TCivilTime boot; int64_t delta; uint8_t century, year, month, day, weekday, hour, minute, second; } cases[] = {
        {"99 comes before 00, the century byte stays", {2000, 1, 1, 0, 0, 0}, -Second, 0x20, 0x99, 0x12, 0x31, 0x06, 0x23, 0x59, 0x59},
        {"00 is a leap year to the chip", {2000, 3, 1, 0, 0, 0}, -Second, 0x20, 0x00, 0x02, 0x29, 0x03, 0x23, 0x59, 0x59},
        {"and so is 2100, forwards", {2099, 12, 31, 23, 59, 59}, 60 * 24 * Hour, 0x20, 0x00, 0x02, 0x29, 0x02, 0x23, 0x59, 0x59},
        {"a 30-day month", {2001, 5, 1, 0, 30, 0}, -Hour, 0x20, 0x01, 0x04, 0x30, 0x02, 0x23, 0x30, 0x00},
        {"a week back", {2001, 1, 1, 12, 0, 0}, -7 * 24 * Hour, 0x20, 0x00, 0x12, 0x25, 0x02, 0x12, 0x00, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock = pc::TManualClock();
        Boot(c.boot);
        Pc->MoveClocks(c.delta);
        const uint8_t regs[] = {pc::cmos::RegCentury, pc::cmos::RegYear, pc::cmos::RegMonth, pc::cmos::RegDayOfMonth,
                                pc::cmos::RegDayOfWeek, pc::cmos::RegHours, pc::cmos::RegMinutes, pc::cmos::RegSeconds};
        const uint8_t expected[] = {c.century, c.year, c.month, c.day, c.weekday, c.hour, c.minute, c.second};
        for (size_t i = 0; i < std::size(regs); ++i) EXPECT_EQ(Pc->PeekCmos(regs[i]), expected[i]) << "register " << int(regs[i]);
    }
}

TEST_F(ClockMove, TwelveHourFormBackAcrossNoonAndMidnight) {
    struct { uint8_t from, to; bool dayBack; } cases[] = {
        {0x12, 0x91, true},  // 12 AM -> 11 PM the day before
        {0x01, 0x12, false}, // 1 AM -> 12 AM
        {0x92, 0x11, false}, // 12 PM -> 11 AM
        {0x81, 0x92, false}, // 1 PM -> 12 PM
        {0x85, 0x84, false}, // 5 PM -> 4 PM
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.from));
        Clock = pc::TManualClock();
        Boot({2000, 1, 1, 0, 0, 0});
        SetCmos(pc::cmos::RegB, pc::cmos::SET);
        SetCmos(pc::cmos::RegHours, c.from);
        SetCmos(pc::cmos::RegB, 0x00);
        Pc->MoveClocks(-Hour);
        EXPECT_EQ(Pc->PeekCmos(pc::cmos::RegHours), c.to);
        EXPECT_EQ(Pc->PeekCmos(pc::cmos::RegDayOfMonth), c.dayBack ? 0x31 : 0x01);
        EXPECT_EQ(Pc->PeekCmos(pc::cmos::RegMinutes), 0x00);
    }
}

TEST_F(ClockMove, IsNoAccessOfTheChip) {
    Boot({1999, 12, 31, 23, 59, 0});
    SetCmos(pc::cmos::RegA, pc::cmos::DividerRun); // no periodic rate: PF stays clear
    Cmos(pc::cmos::RegC);                           // clears the flags
    Pc->OutPort(pc::CmosIndexPort, pc::cmos::RegYear);
    const int64_t before = Clock.NowNs();
    Pc->MoveClocks(2 * Hour);
    EXPECT_EQ(Clock.NowNs(), before) << "no bus time";
    EXPECT_EQ(Pc->PeekCmos(pc::cmos::RegC), 0) << "a setting, not an update: no flag";
    EXPECT_EQ(Pc->InPort(pc::CmosDataPort), 0x00) << "the year register is still selected, and moved";
    EXPECT_FALSE(Pc->NmiMasked());
}

// Booted on 31 December 1999 at 23:00. DOS's day as DH:DL.
TEST_F(ClockMove, MidnightsOfTheBiosCountAndDosDate) {
    struct { const char* name; int64_t at, delta; bool dosReadFirst; uint8_t midnights; uint16_t dosDay; } cases[] = {
        {"forwards, reported by the next 00h", 0, 2 * Hour, false, 1, 0x0101},
        {"three days", 0, 3 * 24 * Hour, false, 3, 0x0103},
        {"back before a midnight not yet taken", 2 * Hour, -2 * Hour, false, 0, 0x0C1F},
        {"back before a midnight DOS took", 2 * Hour, -2 * Hour, true, 0, 0x0C1F},
        {"back within the day", 30 * Ms, -Hour, false, 0, 0x0C1F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool biosFirst : {false, true}) {
            Clock = pc::TManualClock();
            Boot({1999, 12, 31, 23, 0, 0});
            At(c.at);
            if (c.dosReadFirst) {
                ASSERT_EQ(Int21(0x2A00).DX, 0x0101);
            }
            Pc->MoveClocks(c.delta);
            if (biosFirst) {
                EXPECT_EQ(Int1A(0x0000).AL(), c.midnights);
            } else {
                EXPECT_EQ(Int21(0x2A00).DX, c.dosDay);
            }
        }
    }
}

// A twin left unread for more than FFh days loses days to the BIOS's AL; a move gives DOS all of them.
TEST_F(ClockMove, DosTakesEveryDayOfALongMove) {
    struct { int64_t days; bool pending; uint16_t year, monthDay; } cases[] = {
        {400, false, 2001, 0x0204},
        {255, false, 2000, 0x090C},
        {256, false, 2000, 0x090D},
        {400, true, 2001, 0x0205}, // with a midnight already waiting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << (c.pending ? " after a midnight" : ""));
        Clock = pc::TManualClock();
        Boot({2000, 1, 1, 12, 0, 0});
        if (c.pending) At(13 * Hour);
        Pc->MoveClocks(c.days * 24 * Hour);
        const pc::TRegisters date = Int21(0x2A00);
        EXPECT_EQ(date.CX, c.year);
        EXPECT_EQ(date.DX, c.monthDay);
    }
}

TEST_F(ClockMove, DosDoesNotGoBackBefore1980) {
    Boot({1980, 1, 1, 0, 0, 30});
    Pc->MoveClocks(-2 * 24 * Hour);
    const pc::TRegisters date = Int21(0x2A00);
    EXPECT_EQ(date.CX, 1980);
    EXPECT_EQ(date.DX, 0x0101);
    EXPECT_EQ(Pc->PeekCmos(pc::cmos::RegYear), 0x79) << "the chip goes where its registers take it";
}
