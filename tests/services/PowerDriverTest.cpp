/*
 * Checks the power driver services through INT 2Fh: the installation check under AX=5400, and
 * reading and setting the state under AX=5401, where BH chooses between the two. Each case uses a
 * fresh machine, so its trace holds exactly one call.
 */
#include <gtest/gtest.h>

#include "RecordingMachine.h"
#include "services/PowerDriver.h"

using namespace services;

namespace {

using R = TRecordingMachine;
using TStrings = std::vector<std::string>;

TEST(PowerDriver, InstalledOnlyWhenTheSignatureComesBack) {
    // An answer alone is not enough; BX must hold the signature, so a different value there counts
    // as not installed.
    const struct { const char* Name; bool Answers; uint16_t BX; bool Installed; } cases[] = {
        {"driver loaded", true, pc::power::Signature, true},
        {"no driver: registers unchanged", false, 0, false},
        {"someone else answers", true, 0x4D50, false},
    };
    for (const auto& c : cases) {
        R m;
        // Without a queued reply the registers come back unchanged, which leaves BX at the zero it
        // was sent with.
        if (c.Answers) m.Replies.push_back(R::Reg(pc::power::InstallCheck, c.BX, 0, 0));
        EXPECT_EQ(PowerInstalled(m), c.Installed) << c.Name;
        EXPECT_EQ(m.Trace(), (TStrings{"int 2F AX=5400 BX=0000 CX=0000 DX=0000 CF=0"})) << c.Name;
    }
}

TEST(PowerDriver, GetStateAsksWithBhZeroAndReturnsBl) {
    for (uint8_t state : {0x00, 0x02, 0x03, 0x01}) {
        R m;
        m.Replies.push_back(R::Reg(0x0000, state, 0, 0));
        EXPECT_EQ(GetPowerState(m), state);
        EXPECT_EQ(m.Trace(), (TStrings{"int 2F AX=5401 BX=0000 CX=0000 DX=0000 CF=0"}));
    }
}

TEST(PowerDriver, SetStateLoadsBhOneAndTheState) {
    // BH=1 asks for a set and BL carries the state, so state 0x03 is sent as BX=0103.
    const struct { uint8_t State; const char* Sent; } cases[] = {
        {0x03, "int 2F AX=5401 BX=0103 CX=0000 DX=0000 CF=0"},
        {0x00, "int 2F AX=5401 BX=0100 CX=0000 DX=0000 CF=0"},
        {0x02, "int 2F AX=5401 BX=0102 CX=0000 DX=0000 CF=0"},
    };
    for (const auto& c : cases) {
        R m;
        m.Replies.push_back(R::Reg(0x0087, 0, 0, 0));  // a refusal reports nothing here
        SetPowerState(m, c.State);
        EXPECT_EQ(m.Trace(), (TStrings{c.Sent}));
    }
}

} // namespace
