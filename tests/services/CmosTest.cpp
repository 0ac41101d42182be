/*
 * Runs the CMOS register services against the recording machine and compares the logged port
 * traffic, step by step, with an expected list. The expected lists are built from LookAtA pieces
 * joined by Concat, so the polling of register A and the final access are pinned in their exact
 * order. The fixture seeds the registers in BCD and starts each test with interrupts on and an
 * empty log. Most checks end by asking whether the interrupt flag is on again, since the services
 * mask it around the access.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingMachine.h"
#include "services/Cmos.h"

using namespace services;

namespace {

using TStrings = std::vector<std::string>;

// The traffic of one look at register A; UIP set adds the re-enable that counts the try.
TStrings LookAtA(uint8_t seen) {
    // Only the UIP bit of the argument matters: with it set the expected byte is A6, otherwise 26.
    // Both come from the 0x26 that SetUp puts in register A, so changing that seed means changing
    // these strings too.
    TStrings t = {"delay 3", "cli", "out 70 0A", "delay 3", "in 71 " + std::string(seen & pc::cmos::UIP ? "A6" : "26")};
    if (seen & pc::cmos::UIP) t.push_back("sti");
    return t;
}

TStrings Concat(std::initializer_list<TStrings> parts) {
    TStrings all;
    for (const TStrings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class CmosTest : public ::testing::Test {
protected:
    TRecordingMachine M;
    void SetUp() override {
        // UIP is clear in this value, so a busy look comes only from UipReads or UipForever.
        M.Cmos[pc::cmos::RegA] = 0x26;
        M.Cmos[pc::cmos::RegD] = pc::cmos::VRT;
        M.Cmos[pc::cmos::RegSeconds] = 0x59;
        M.Cmos[pc::cmos::RegCentury] = 0x19;
    }
    // Counts data-port reads made while register A was selected. A log entry holds no index, so
    // the loop replays the writes to port 70h to know it; the 0xFF start keeps a read before the
    // first selection from counting.
    long RegisterAReads() const {
        long n = 0;
        uint8_t index = 0xFF;
        for (const auto& e : M.Log) {
            if (e.Kind == TRecordingMachine::TKind::Out && e.Port == 0x70) index = e.Value;
            if (e.Kind == TRecordingMachine::TKind::In && e.Port == 0x71 && index == pc::cmos::RegA) ++n;
        }
        return n;
    }
};

TEST_F(CmosTest, ReadWaitsForUipThenReadsWithInterruptsMasked) {
    EXPECT_EQ(ReadCmosReg(M, pc::cmos::RegSeconds), 59);
    EXPECT_EQ(M.Trace(), Concat({{"cli"}, LookAtA(0x26), {"out 70 00", "delay 3", "in 71 59", "delay 3", "sti"}}));
    // The log ends with access, delay, sti, so the access itself is the third entry from the end.
    const auto& target = M.Log[M.Log.size() - 3];
    EXPECT_FALSE(target.InterruptsOn);
    EXPECT_TRUE(M.InterruptsOn);
}

TEST_F(CmosTest, WriteConvertsToBcdAndDoesNotReadBack) {
    WriteCmosReg(M, 0x32, 20);
    // The whole trace is compared, so an "in 71" after the write would fail the test. The value 20
    // goes out as the BCD byte 0x20.
    EXPECT_EQ(M.Trace(), Concat({{"cli"}, LookAtA(0x26), {"out 70 32", "delay 3", "out 71 20", "delay 3", "sti"}}));
    EXPECT_EQ(M.Cmos[pc::cmos::RegCentury], 0x20);
    WriteCmosReg(M, 0x32, 19);
    EXPECT_EQ(M.Cmos[pc::cmos::RegCentury], 0x19);
    EXPECT_TRUE(M.InterruptsOn);
}

TEST_F(CmosTest, ShortUipWaitRetriesWithInterruptsOpenedBetweenTries) {
    // The first two looks see A6 and the third 26. Each busy look ends in sti and the next starts
    // with a delay before its cli, which leaves interrupts open for that delay.
    M.UipReads = 2;
    EXPECT_EQ(ReadCmosReg(M, pc::cmos::RegD), 80);
    EXPECT_EQ(M.Trace(), Concat({{"cli"}, LookAtA(0xA6), LookAtA(0xA6), LookAtA(0x26),
                                 {"out 70 0D", "delay 3", "in 71 80", "delay 3", "sti"}}));
}

struct TWaitCase {
    const char* Name;
    unsigned UipReads;
    bool Forever;
    long Looks;           // register-A reads made
    bool MaskedAccess;    // interrupts disabled at the target access
};

TEST_F(CmosTest, UipWaitGivesUpAfterItsTriesAndAccessesAnyway) {
    // A look that finds UIP clear goes on to the access still masked. A busy look has already
    // enabled interrupts, so when the last try is busy too, the access happens with them on. With
    // UipReads one below CmosUpdateTries the last look is the clear one, which is the boundary
    // between the two outcomes.
    const TWaitCase cases[] = {
        {"clear at once", 0, false, 1, true},
        {"one busy look", 1, false, 2, true},
        {"clears on the last try", CmosUpdateTries - 1, false, CmosUpdateTries, true},
        {"busy for every try", CmosUpdateTries, false, CmosUpdateTries, false},
        {"never clears", 0, true, CmosUpdateTries, false},
    };
    for (const TWaitCase& c : cases) {
        for (bool write : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (write ? " / write" : " / read"));
            // RegisterAReads and the distance from the end of the log are meant for one access, so
            // the traffic of the previous case must go first.
            M.Log.clear();
            M.UipReads = c.UipReads;
            M.UipForever = c.Forever;
            if (write) {
                WriteCmosReg(M, pc::cmos::RegSeconds, 42);
                EXPECT_EQ(M.Cmos[pc::cmos::RegSeconds], 0x42);
            } else {
                EXPECT_EQ(ReadCmosReg(M, pc::cmos::RegSeconds), 59);
            }
            EXPECT_EQ(RegisterAReads(), c.Looks);
            const auto& access = M.Log[M.Log.size() - 3];
            EXPECT_EQ(TRecordingMachine::Text(access), write ? "out 71 42" : "in 71 59");
            EXPECT_EQ(access.InterruptsOn, !c.MaskedAccess);
            // The enable comes last even after a wait that gave up, when interrupts are already
            // on.
            EXPECT_EQ(TRecordingMachine::Text(M.Log.back()), "sti");
            EXPECT_TRUE(M.InterruptsOn);
            // The write variant left 0x42 behind, and the next case's read expects 59 again.
            M.Cmos[pc::cmos::RegSeconds] = 0x59;
        }
    }
}

TEST_F(CmosTest, ReadDataTouchesNeitherIndexNorInterruptFlag) {
    EXPECT_EQ(ReadCmosReg(M, pc::cmos::RegD), 80);
    M.Log.clear();
    // No index goes out first: the read relies on register D still being selected by the call
    // before.
    EXPECT_EQ(ReadCmosData(M), 80);
    EXPECT_EQ(M.Trace(), (TStrings{"delay 5", "in 71 80"}));
    EXPECT_TRUE(M.InterruptsOn);
}

TEST_F(CmosTest, ReadDataFollowsWhateverWasSelectedLast) {
    EXPECT_EQ(ReadCmosReg(M, pc::cmos::RegD), 80);
    M.OutPort(0x70, 0x32);  // someone else's access
    EXPECT_EQ(ReadCmosData(M), 19);
    // A write leaves its own register selected as well, so the plain data read that follows
    // returns the 7 just stored.
    WriteCmosReg(M, pc::cmos::RegSeconds, 7);
    EXPECT_EQ(ReadCmosData(M), 7);
}

TEST_F(CmosTest, ReadsConvertStatusRegistersAndNonBcdBytesToo) {
    // The conversion is high nibble times ten plus low nibble with no check for valid digits: 0x1A
    // gives 10 + 10 = 20 and 0xFF gives 150 + 15 = 165.
    const std::pair<uint8_t, uint8_t> cases[] = {{0x26, 26}, {0x1A, 20}, {0xFF, 165}, {0x00, 0}};
    for (auto [raw, value] : cases) {
        M.Cmos[pc::cmos::RegDayOfMonth] = raw;
        EXPECT_EQ(ReadCmosReg(M, pc::cmos::RegDayOfMonth), value) << std::hex << int(raw);
    }
}

} // namespace
