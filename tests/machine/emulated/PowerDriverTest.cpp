// POWER.EXE's answers through INT 2Fh, loaded and absent.

#include "PcFixture.h"

class PowerDriver : public PcFixture {
protected:
    // Builds a new machine on the running clock, so a state set by an earlier case does not carry
    // over.
    void BootWith(bool loaded, uint8_t state) {
        pc::TPcConfig config;
        config.Boot = {2000, 1, 1, 0, 0, 0};
        config.PowerDriverLoaded = loaded;
        config.PowerState = state;
        Pc = std::make_unique<pc::TEmulatedPc>(Clock, config);
    }
};

TEST_F(PowerDriver, AnswersOfTheLoadedDriver) {
    // ax and bx go in, ax2, bx2 and cf must come out, and stateAfter is what a later get reports.
    // For "set 03h", BX 0x0103 holds the subfunction 01 in BH and the state 03 in BL; AX returns 0
    // and the state becomes 03. "set 04h refused" returns AX 0x0087 with carry, and the state
    // stays 02.
    struct { const char* name; uint16_t ax, bx; uint16_t ax2, bx2; bool cf; uint8_t stateAfter; } cases[] = {
        {"installation check", 0x5400, 0x0000, 0x5400, 0x504D, false, 0x02},
        {"get", 0x5401, 0x0000, 0x0000, 0x0002, false, 0x02},
        {"set 03h", 0x5401, 0x0103, 0x0000, 0x0103, false, 0x03},
        {"set 00h", 0x5401, 0x0100, 0x0000, 0x0100, false, 0x00},
        {"set 01h", 0x5401, 0x0101, 0x0000, 0x0101, false, 0x01},
        {"set 04h refused", 0x5401, 0x0104, 0x0087, 0x0104, true, 0x02},
        {"set 80h refused", 0x5401, 0x0180, 0x0087, 0x0180, true, 0x02},
        {"no such subfunction", 0x5401, 0x0200, 0x0001, 0x0200, true, 0x02},
        {"another multiplex call", 0x1600, 0x1234, 0x1600, 0x1234, true, 0x02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BootWith(true, 0x02);
        pc::TRegisters r;
        r.AX = c.ax;
        r.BX = c.bx;
        r.CX = 0x1111;
        r.DX = 0x2222;
        // Carry goes in set, so a successful call has to clear it actively; the 0x1600 call, which
        // is not answered, hands it back still set.
        r.CF = true;
        Pc->Interrupt(0x2F, r);
        EXPECT_EQ(r.AX, c.ax2);
        EXPECT_EQ(r.BX, c.bx2);
        EXPECT_EQ(r.CF, c.cf);
        EXPECT_EQ(r.CX, 0x1111);
        EXPECT_EQ(r.DX, 0x2222);
        // A separate get, so the state is read from the driver and not inferred from the registers
        // the call returned.
        EXPECT_EQ(Int(0x2F, 0x5401, 0x0000).BL(), c.stateAfter);
    }
}

TEST_F(PowerDriver, WithoutTheDriverRegistersComeBackUnchanged) {
    BootWith(false, 0x02);
    for (uint16_t ax : {0x5400, 0x5401}) {
        // BX 0x0103 would be a set request to a loaded driver; here it must come back as it went
        // in.
        for (uint16_t bx : {0x0000, 0x0103}) {
            const pc::TRegisters r = Int(0x2F, ax, bx, 0x3333, 0x4444);
            EXPECT_EQ(r.AX, ax);
            EXPECT_EQ(r.BX, bx);
            EXPECT_EQ(r.CX, 0x3333);
            EXPECT_FALSE(r.CF);
        }
    }
}

TEST_F(PowerDriver, StartsInTheConfiguredState) {
    for (uint8_t state : {0x00, 0x02, 0x03}) {
        BootWith(true, state);
        // BX defaults to 0, which makes this a get.
        EXPECT_EQ(Int(0x2F, 0x5401).BL(), state);
    }
}
