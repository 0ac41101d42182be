// The power choice is the master; the driver's reply is the item shown.

#include "SessionFixture.h"

namespace {
// Sets the driver's state behind the tool's back, as other software would.
void DriverSet(pc::TMachine& m, uint8_t state) {
    pc::TRegisters r;
    r.AX = pc::power::StateFunction;
    // BX takes the subfunction in its high byte and the state in its low byte, so setting state
    // 03h gives 0103h, which the log shows as int2F.5401.0103.
    r.BX = pc::TRegisters::Pack(pc::power::SetState, state);
    m.Interrupt(pc::MultiplexVector, r);
}
int Count(const std::vector<std::string>& log, const std::string& call) {
    return int(std::count(log.begin(), log.end(), call));
}
} // namespace

class Power : public SessionFixture {};

TEST_F(Power, ConstructionShowsTheDriverState) {
    // States 00h, 02h and 03h are items 1, 2 and 3. State 01h has no item of its own and shows
    // item 0, as a missing driver does.
    struct { bool loaded; uint8_t state; uint32_t item; } cases[] = {
        {true, 0x02, 2}, {true, 0x00, 1}, {true, 0x03, 3}, {true, 0x01, 0}, {false, 0x02, 0}};
    for (const auto& c : cases) {
        Boot({2026, 12, 22, 12, 0, 0}, c.loaded, c.state);
        EXPECT_EQ(S->FirstPowerItem(), c.item) << int(c.state);
        EXPECT_EQ(S->DriverState(), c.loaded ? c.state : 0);
    }
}

TEST_F(Power, NoDriverNoStateCalls) {
    Boot({2026, 12, 22, 12, 0, 0}, false);
    Choices.PowerItem = ItemAdv;
    NextRefresh();
    NextRefresh();
    auto log = TakeLog();
    // BX 0000h is the query for the state, which must not be made once the driver is found absent.
    EXPECT_EQ(Count(log, "int2F.5401.0000"), 0);
    EXPECT_EQ(Shown().PowerItem, 0u) << "any pick falls back to Not Installed";
}

TEST_F(Power, Synchronisation) {
    // A refresh writes when the choice is item 1, 2 or 3 and the driver's state differs. Item 2
    // over state 00h takes one write and shows 2; item 0 has no state to write, so over 03h
    // nothing is written and 3 is shown.
    struct {
        const char* name;
        uint8_t driverBefore;
        uint32_t choice;
        int writes;             // SetPowerState calls in one refresh
        uint32_t shown;
    } cases[] = {
        {"Std, driver Std", 0x02, 2, 0, 2},
        {"Adv picked", 0x02, 3, 1, 3},
        {"Deactivated picked", 0x02, 1, 1, 1},
        {"Not Installed picked", 0x03, 0, 0, 3},
        {"changed behind the tool's back", 0x00, 2, 1, 2},
        {"driver 01h, Not Installed", 0x01, 0, 0, 0},
        {"driver 01h, Std", 0x01, 2, 1, 2},
    };
    for (const auto& c : cases) {
        Boot({2026, 12, 22, 12, 0, 0});
        NextRefresh();
        // State and choice are set after the first refresh, which would otherwise write its own
        // choice to the driver and put the item shown back into Choices.
        DriverSet(*Pc, c.driverBefore);
        Choices.PowerItem = uint16_t(c.choice);
        TakeLog();
        NextRefresh();
        auto log = TakeLog();
        int writes = 0;
        // Matching on the prefix counts a write of whatever state, and leaves out the queries,
        // which end in 0000.
        for (const auto& call : log) writes += call.rfind("int2F.5401.01", 0) == 0;
        EXPECT_EQ(writes, c.writes) << c.name;
        EXPECT_EQ(Shown().PowerItem, c.shown) << c.name;
    }
}

TEST_F(Power, AdvSticksAfterOneWriteAndRefusedStatesChangeNothing) {
    Boot({2026, 12, 22, 12, 0, 0});
    NextRefresh();
    // The driver refuses a state with bits 2 to 7 set and keeps Std.
    DriverSet(*Pc, 0xFF);
    Choices.PowerItem = ItemAdv;
    TakeLog();
    NextRefresh();
    EXPECT_EQ(Shown().PowerItem, 3u);
    NextRefresh();
    EXPECT_EQ(Shown().PowerItem, 3u) << "Adv sticks";
    // The log covers both refreshes, so a second write of 03h by the later one would make this 2.
    EXPECT_EQ(Count(TakeLog(), "int2F.5401.0103"), 1) << "and is written once";
}
