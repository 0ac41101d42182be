// The DOS clock: acceptance rules, its tick arithmetic both ways, its date across midnight, and
// that setting it leaves the clock chip alone.

#include "PcFixture.h"
#include "machine/rules/DosRules.h"

namespace {
struct TDate { int year, month, day; };
} // namespace

class Dos : public PcFixture {
protected:
    void SetUp() override { Boot({2026, 3, 14, 15, 9, 26}); }
    TDate Date() {
        const pc::TRegisters r = Int21(0x2A00);
        return {r.CX, r.DH(), r.DL()};
    }
    void ExpectDate(int y, int m, int d) {
        const TDate now = Date();
        EXPECT_EQ(now.year, y);
        EXPECT_EQ(now.month, m);
        EXPECT_EQ(now.day, d);
    }
    uint16_t SetDate(int y, int m, int d) { return Int21(0x2B00, uint16_t(y), uint16_t(m << 8 | d)).AL(); }
    uint8_t SetTime(int h, int m, int s, int hs) {
        return Int21(0x2D00, uint16_t(h << 8 | m), uint16_t(s << 8 | hs)).AL();
    }
};

TEST_F(Dos, PowerOnDateComesFromTheChip) {
    ExpectDate(2026, 3, 14);
    EXPECT_EQ(Int21(0x2A00).AL(), 6) << "a Saturday";
    Boot({1975, 6, 1, 0, 0, 0});
    ExpectDate(1980, 1, 1);
}

TEST_F(Dos, SetDateAcceptsOnlyDatesDosCanHold) {
    struct { int y, m, d; uint8_t status; } cases[] = {
        {1980, 1, 1, 0x00},  {2099, 12, 31, 0x00}, {2000, 2, 29, 0x00}, {2004, 2, 29, 0x00},
        {1979, 12, 31, 0xFF}, {2100, 1, 1, 0xFF},  {2001, 2, 29, 0xFF}, {2000, 2, 30, 0xFF},
        {2000, 4, 31, 0xFF},  {2000, 0, 1, 0xFF},  {2000, 13, 1, 0xFF}, {2000, 1, 0, 0xFF},
        {2000, 1, 32, 0xFF},  {65535, 1, 1, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << '-' << c.m << '-' << c.d);
        ASSERT_EQ(SetDate(2010, 7, 7), 0x00);
        EXPECT_EQ(SetDate(c.y, c.m, c.d), c.status);
        if (c.status == 0x00) {
            ExpectDate(c.y, c.m, c.d);
        } else {
            ExpectDate(2010, 7, 7);
        }
    }
}

TEST_F(Dos, SetTimeAcceptsOnlyTimesOfDay) {
    struct { int h, m, s, hs; uint8_t status; } cases[] = {
        {0, 0, 0, 0, 0x00},   {23, 59, 59, 99, 0x00}, {24, 0, 0, 0, 0xFF},  {0, 60, 0, 0, 0xFF},
        {0, 0, 60, 0, 0xFF},  {0, 0, 0, 100, 0xFF},   {255, 255, 255, 255, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ':' << c.m << ':' << c.s << '.' << c.hs);
        ASSERT_EQ(SetTime(6, 0, 0, 0), 0x00);
        const uint32_t before = Pc->PeekTicks();
        EXPECT_EQ(SetTime(c.h, c.m, c.s, c.hs), c.status);
        if (c.status == 0xFF) {
            EXPECT_EQ(Pc->PeekTicks(), before) << "a refused time changes nothing";
        }
    }
}

TEST_F(Dos, TimeFromTicksWithDosArithmetic) {
    struct { uint32_t ticks; uint8_t h, m, s, hs; } cases[] = {
        {0, 0, 0, 0, 0},        {1, 0, 0, 0, 5},          {18, 0, 0, 0, 98},     {19, 0, 0, 1, 4},
        {65543, 0, 59, 59, 98}, {786520, 11, 59, 59, 99}, {0x1800AF, 23, 59, 59, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ticks " << c.ticks);
        Int1A(0x0100, uint16_t(c.ticks >> 16), uint16_t(c.ticks));
        const pc::TRegisters r = Int21(0x2C00);
        EXPECT_EQ(r.CH(), c.h);
        EXPECT_EQ(r.CL(), c.m);
        EXPECT_EQ(r.DH(), c.s);
        EXPECT_EQ(r.DL(), c.hs);
    }
}

TEST_F(Dos, SetTimeGivesTicksWithDosArithmetic) {
    struct { int h, m, s, hs; uint32_t ticks; } cases[] = {
        {0, 0, 0, 0, 0},          {0, 0, 1, 0, 18},           {0, 0, 0, 99, 18},
        {12, 34, 56, 0, 824680},  {23, 59, 59, 99, 0x1800AF}, {23, 59, 50, 0, 0x17FFF9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ':' << c.m << ':' << c.s << '.' << c.hs);
        ASSERT_EQ(SetTime(c.h, c.m, c.s, c.hs), 0x00);
        const pc::TRegisters r = Int1A(0x0000);
        EXPECT_EQ(uint32_t(r.CX) << 16 | r.DX, c.ticks);
    }
}

TEST_F(Dos, DateMovesOnByTheMidnightsItsOwnReadsReport) {
    struct { const char* name; pc::TCivilTime boot; int64_t wait; TDate expected; uint8_t weekday; } cases[] = {
        {"1999 -> 2000", {1999, 12, 31, 23, 59, 55}, 10 * Second, {2000, 1, 1}, 6},
        {"2000 leap day", {2000, 2, 28, 23, 59, 55}, 10 * Second, {2000, 2, 29}, 2},
        {"2004 leap day", {2004, 2, 28, 23, 59, 55}, 10 * Second, {2004, 2, 29}, 0},
        {"2003 -> 2004", {2003, 12, 31, 23, 59, 55}, 10 * Second, {2004, 1, 1}, 4},
        {"three midnights at once", {2000, 2, 27, 12, 0, 0}, 3 * Day, {2000, 3, 1}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock = pc::TManualClock();
        Boot(c.boot);
        At(c.wait);
        const TDate d = Date();
        EXPECT_EQ(d.year, c.expected.year);
        EXPECT_EQ(d.month, c.expected.month);
        EXPECT_EQ(d.day, c.expected.day);
        EXPECT_EQ(Int21(0x2A00).AL(), c.weekday);
    }
}

TEST_F(Dos, Past2099EveryFourthYearIsALeapYear) {
    Boot({2099, 12, 31, 23, 59, 55});
    At(58 * Day + 10 * Second);
    ExpectDate(2100, 2, 28);
    At(59 * Day + 10 * Second);
    ExpectDate(2100, 2, 29);
    EXPECT_EQ(Int21(0x2A00).AL(), 1) << "the real weekday of that day, a Monday";
}

TEST_F(Dos, MidnightTakenByAnotherReaderIsLostToDos) {
    Boot({1999, 12, 31, 23, 59, 55});
    At(10 * Second);
    EXPECT_EQ(Int1A(0x0000).AL(), 1);
    ExpectDate(1999, 12, 31);
}

TEST_F(Dos, TimeReadsTakeTheMidnightIntoTheDate) {
    Boot({1999, 12, 31, 23, 59, 55});
    At(10 * Second);
    EXPECT_EQ(Int21(0x2C00).CH(), 0);
    EXPECT_EQ(Int1A(0x0000).AL(), 0) << "the time read took it";
    ExpectDate(2000, 1, 1);
}

TEST_F(Dos, SettingTakesAPendingMidnightFirst) {
    Boot({1999, 12, 31, 23, 59, 55});
    At(10 * Second);
    ASSERT_EQ(SetDate(2004, 2, 28), 0x00);
    ExpectDate(2004, 2, 28);

    Boot({1999, 12, 31, 23, 59, 55});
    At(Clock.NowNs() + 10 * Second);
    ASSERT_EQ(SetTime(10, 0, 0, 0), 0x00);
    ExpectDate(2000, 1, 1);
}

TEST_F(Dos, SettingDosLeavesTheChipAlone) {
    uint8_t before[10];
    for (int r = 0; r < 10; ++r) before[r] = Pc->PeekCmos(uint8_t(r));
    ASSERT_EQ(SetDate(1999, 12, 31), 0x00);
    ASSERT_EQ(SetTime(23, 59, 55, 0), 0x00);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(Pc->PeekCmos(uint8_t(r)), before[r]) << "register " << r;
    EXPECT_EQ(Pc->PeekCmos(0x32), 0x20);
}

// The rules both DOS clocks, the emulated and the host's, take their answers from.
TEST(DosRules, DatesAndTimesDosTakes) {
    struct DateCase { int Y, M, D; bool Ok; };
    const DateCase dates[] = {{1980, 1, 1, true},  {1979, 12, 31, false}, {2099, 12, 31, true}, {2100, 1, 1, false},
                              {2000, 2, 29, true}, {2001, 2, 29, false},  {2000, 2, 30, false}, {1999, 13, 1, false},
                              {1999, 0, 1, false}, {1999, 1, 0, false}};
    for (const DateCase& c : dates) EXPECT_EQ(pc::dos::AcceptsDate(c.Y, c.M, c.D), c.Ok) << c.Y << "-" << c.M << "-" << c.D;
    struct TimeCase { int H, M, S, C; bool Ok; };
    const TimeCase times[] = {{0, 0, 0, 0, true},    {23, 59, 59, 99, true}, {24, 0, 0, 0, false},
                              {23, 60, 0, 0, false}, {23, 0, 60, 0, false},  {23, 0, 0, 100, false}};
    for (const TimeCase& c : times) EXPECT_EQ(pc::dos::AcceptsTime(c.H, c.M, c.S, c.C), c.Ok) << c.H << ":" << c.M << ":" << c.S;
}
