// The century correction keeps register 32h in line with the two-digit year.

#include "ClockFixture.h"

#include "clockwin/ValueText.h"

class Century : public ClockFixture {
protected:
    void SetUp() override { Boot({2026, 12, 22, 12, 0, 0}); }
};

TEST_F(Century, Rules) {
    struct { bool box; uint8_t year, century; bool written; uint8_t after; } cases[] = {
        {true, 0x00, 0x19, true, 0x20},  {true, 0x99, 0x20, true, 0x19},  {true, 0x79, 0x20, false, 0x20},
        {true, 0x80, 0x19, false, 0x19}, {true, 0x1A, 0x19, true, 0x20},  {true, 0xA5, 0x20, true, 0x19},
        {true, 0x50, 0x00, true, 0x20},  {false, 0x00, 0x19, false, 0x19}, {false, 0x99, 0x20, false, 0x20},
    };
    for (const auto& c : cases) {
        SetOption(0, false);
        NextRefresh();
        SetCmos(0x32, c.century);
        SetCmos(0x09, c.year);
        SetOption(0, c.box);
        NextRefresh();
        std::vector<std::string> log = TakeLog();
        const bool wrote = std::find(log.begin(), log.end(), "write71" + TTracingMachine::Hex("", c.after)) != log.end();
        EXPECT_EQ(wrote, c.written) << std::hex << int(c.year) << "/" << int(c.century);
        EXPECT_EQ(Cmos(0x32), c.after) << std::hex << int(c.year) << "/" << int(c.century);
    }
}

TEST_F(Century, TheWriteShowsOneRefreshLaterAndCountsOnce) {
    NextRefresh();
    SetCmos(0x32, 0x19);
    SetOption(0, true);
    NextRefresh();
    EXPECT_EQ(Shown(W->RtcYearField), "1926") << "this refresh shows the century it read";
    EXPECT_EQ(W->CmosReadings, 0);
    NextRefresh();
    EXPECT_EQ(Shown(W->RtcYearField), "2026");
    EXPECT_EQ(W->CmosReadings, 1) << "the write left register 32h selected";
    NextRefresh();
    EXPECT_EQ(W->CmosReadings, 1) << "a correct century is not rewritten";
}

TEST_F(Century, FixesTheChipAfterThe1999Rollover) {
    SetOption(0, true);
    SelectSecondsOut(6);
    NextRefresh();
    Command(cmSimulate);
    NextRefresh();
    RunSeconds(3.2);
    EXPECT_EQ(Shown(W->RtcYearField), "1900") << "the chip wrapped to 00 with its century at 19";
    NextRefresh();
    EXPECT_EQ(Shown(W->RtcYearField), "2000");
    EXPECT_EQ(Cmos(0x32), 0x20);
}
