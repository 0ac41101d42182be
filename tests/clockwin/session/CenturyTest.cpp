// The century correction keeps register 32h in line with the two-digit year.

#include "SessionFixture.h"

// Puts chosen bytes in registers 09h (year) and 32h (century), runs refreshes with the correction
// on, and checks both the chip and the logged port writes. The order inside a refresh matters
// here: the chip is read first and corrected afterwards, so a reading shows the old century once
// more.
class Century : public SessionFixture {
protected:
    void SetUp() override { Boot({2026, 12, 22, 12, 0, 0}); }
};

TEST_F(Century, Rules) {
    // The year byte is split at 80h: below it the century must be 20h, from it on 19h. So 79h with
    // 20h and 80h with 19h stay unwritten, and 1Ah and A5h, which are not BCD, follow the same
    // bound.
    struct { bool box; uint8_t year, century; bool written; uint8_t after; } cases[] = {
        {true, 0x00, 0x19, true, 0x20},  {true, 0x99, 0x20, true, 0x19},  {true, 0x79, 0x20, false, 0x20},
        {true, 0x80, 0x19, false, 0x19}, {true, 0x1A, 0x19, true, 0x20},  {true, 0xA5, 0x20, true, 0x19},
        {true, 0x50, 0x00, true, 0x20},  {false, 0x00, 0x19, false, 0x19}, {false, 0x99, 0x20, false, 0x20},
    };
    for (const auto& c : cases) {
        // The log taken below spans both refreshes of a case, so the first runs with the
        // correction off and cannot add a century write of its own.
        Choices.CenturyCorrection = false;
        NextRefresh();
        SetCmos(0x32, c.century);
        SetCmos(0x09, c.year);
        Choices.CenturyCorrection = c.box;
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
    Choices.CenturyCorrection = true;
    NextRefresh();
    EXPECT_EQ(RtcYear(), 1926) << "this refresh reads the century it found";
    EXPECT_EQ(S->Readings(), 0);
    NextRefresh();
    EXPECT_EQ(RtcYear(), 2026);
    EXPECT_EQ(S->Readings(), 1) << "the write left register 32h selected";
    NextRefresh();
    EXPECT_EQ(S->Readings(), 1) << "a correct century is not rewritten";
}

TEST_F(Century, FixesTheChipAfterThe1999Rollover) {
    Choices.CenturyCorrection = true;
    Choices.SecondsOut = 6;
    NextRefresh();
    S->RequestSimulation();
    NextRefresh();
    // Item 6 starts at 23:59:57, so 3.2 seconds end just past midnight, on the first reading after
    // the wrap.
    RunSeconds(3.2);
    EXPECT_EQ(RtcYear(), 1900) << "the chip wrapped to 00 with its century at 19";
    NextRefresh();
    EXPECT_EQ(RtcYear(), 2000);
    EXPECT_EQ(Cmos(0x32), 0x20);
}
