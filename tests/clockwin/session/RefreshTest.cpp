// The once-a-second refresh: when it runs, the order of its calls, what it reads.

#include "SessionFixture.h"

namespace {
const pc::TCivilTime Noon{2026, 12, 22, 12, 0, 0};
using Log = std::vector<std::string>;
} // namespace

class Refresh : public SessionFixture {
protected:
    void SetUp() override { Boot(Noon); }
};

TEST_F(Refresh, FullRefreshInItsOrder) {
    NextRefresh();
    TakeLog();
    NextRefresh();
    Log log = TakeLog();
    // A refresh that found the second unchanged reads the DOS time only, so drop those.
    while (log.size() >= 2 && log[0] == "int21.2C" && log[1] == "int21.2C") log.erase(log.begin());
    const Log expected = {
        "int21.2C", "int1A.00", "in71",                                                  // time, ticks, check
        "cmos00", "cmos02", "cmos04", "cmos07", "cmos08", "cmos09", "cmos32", "cmos0D",  // the chip
        "int21.2A", "int21.2C",                                                          // DOS date, time
        "int2F.5400", "int2F.5401.0000", "int2F.5401.0000"};                             // the driver
    EXPECT_EQ(log, expected);
}

TEST_F(Refresh, ReadBiosAddsTheBiosCallsAfterDos) {
    Choices.ReadBios = true;
    NextRefresh();
    TakeLog();
    NextRefresh();
    Log log = TakeLog();
    auto at = [&](const char* call) { return std::find(log.begin(), log.end(), call) - log.begin(); };
    ASSERT_LT(at("int1A.04"), long(log.size()));
    EXPECT_LT(at("int21.2A"), at("int1A.04"));
    EXPECT_EQ(at("int1A.04") + 1, at("int1A.02"));
    EXPECT_LT(at("int1A.02"), at("int2F.5400"));
}

TEST_F(Refresh, OnlyWhenTheDosSecondChanges) {
    NextRefresh();
    TakeLog();
    // Refreshes within one DOS second read the DOS time and stop, with no reading.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(S->RefreshClock(Choices).has_value()) << i;
    EXPECT_EQ(TakeLog(), Log(5, "int21.2C"));
}

TEST_F(Refresh, ReadsTheThreeClocks) {
    Choices.ReadBios = true;
    NextRefresh();
    NextRefresh();
    struct { TClockRow row; TClockColumn col; int value; } cases[] = {
        {RowDos, ColDay, 22}, {RowDos, ColMonth, 12}, {RowDos, ColYear, 2026}, {RowDos, ColHour, 12},
        {RowDos, ColMinute, 0}, {RowRtc, ColDay, 22}, {RowRtc, ColMonth, 12}, {RowRtc, ColYear, 26},
        {RowRtc, ColHour, 12}, {RowRtc, ColMinute, 0}, {RowBios, ColDay, 22}, {RowBios, ColYear, 2026},
        {RowBios, ColHour, 12}};
    for (const auto& c : cases) EXPECT_EQ(At(c.row, c.col), c.value) << int(c.row) << "," << int(c.col);
    EXPECT_EQ(Shown().Century, 20);
    EXPECT_TRUE(Shown().BiosShown);
    // DOS counts its seconds from the ticks, the chip by its own divider: a second apart at most.
    EXPECT_NEAR(At(RowDos, ColSecond), At(RowRtc, ColSecond), 1);
}

TEST_F(Refresh, NoBiosReadsWhileReadBiosIsOff) {
    NextRefresh();
    EXPECT_FALSE(Shown().BiosShown);
    TakeLog();
    RunSeconds(3);
    for (const auto& call : TakeLog()) EXPECT_NE(call.rfind("int1A.0", 0) == 0 && call != "int1A.00", true) << call;
}

TEST_F(Refresh, CmosReadingsCountsForeignSelectionsOncePerSecond) {
    NextRefresh();
    RunSeconds(5);
    EXPECT_EQ(S->Readings(), 0) << "idle with Read Bios off: nobody else touched the chip";
    // Somebody selects another register between two refreshes.
    Pc->OutPort(pc::CmosIndexPort, 0x04);
    NextRefresh();
    EXPECT_EQ(S->Readings(), 1);
    Choices.ReadBios = true;  // the BIOS reads leave their own selection every second
    NextRefresh();
    NextRefresh();
    NextRefresh();
    EXPECT_EQ(S->Readings(), 3);
    EXPECT_EQ(Shown().CmosReadings, 3);
}

TEST_F(Refresh, CmosReadingsPast32767StaysUnsignedAndHoldsAt65535) {
    struct { uint16_t before; uint16_t after; } cases[] = {{32767, 32768}, {65534, 65535}, {65535, 65535}};
    for (const auto& c : cases) {
        NextRefresh();
        S->SetReadings(c.before);
        Pc->OutPort(pc::CmosIndexPort, 0x04);
        NextRefresh();
        EXPECT_EQ(S->Readings(), c.after);
        EXPECT_EQ(Shown().CmosReadings, c.after);
    }
}
