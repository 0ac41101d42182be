// pcmon's script on the Linux machine, over the fake system: what reaches the ports and the clocks,
// what is refused, how waits are timed, and the journal held around the changes.
#include "pcmon/run/linux/LinuxScriptPc.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FakeHostOs.h"
#include "machine/linux/ChipPorts.h"

using namespace pc::host;
using hosttest::TFakeHostOs;
using hosttest::UtcNs;

namespace {

// Every port access takes a microsecond, as on the ISA bus, so a poll's time passes.
struct TBusOs : TFakeHostOs {
    uint8_t InByte(uint16_t Port) override {
        Pass(1000);
        return TFakeHostOs::InByte(Port);
    }
};

struct LinuxRun : testing::Test {
    std::string Dir;
    TBusOs Os;
    THostMachine Machine{Os};
    int StopAfterChecks = -1; // the stop is asked for at the check of this number; -1 never
    int Checks = 0;

    void SetUp() override {
        char templ[] = "/tmp/vtr-linuxrun-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        Dir = templ;
        Os.CmosByIndex = true;
        Os.Cmos[0x0B] = 0x02; // 24-hour, BCD
        Os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
        Os.Rtc = pc::TCivilTime{2026, 12, 24, 10, 0, 0};
        ASSERT_EQ(Machine.OpenPorts(), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    bool JournalThere() const { return access((Dir + "/journal").c_str(), F_OK) == 0; }

    struct TRun {
        int Status;
        std::string Out, Err;
    };
    TRun Run(TRealTimeKeeper& Keeper, const std::string& Script) {
        pcmon::TLinuxScriptPc scriptPc(Os, Machine, Keeper, [this](int64_t Ns) { Os.Pass(Ns); },
                             [this] { return StopAfterChecks >= 0 && ++Checks > StopAfterChecks; });
        std::istringstream in(Script);
        std::ostringstream out, err;
        const int status = pcmon::RunScript(scriptPc, in, out, err);
        return {status, out.str(), err.str()};
    }
    TRealTimeKeeper Keeper() { return TRealTimeKeeper(Os, TJournalFile(Dir + "/journal"), "pcmon", [this](int64_t Ns) { Os.Pass(Ns); }); }
};

} // namespace

TEST_F(LinuxRun, WhatLinuxCannotDoIsAnErrorNamingTheLine) {
    const struct {
        const char* Line;
        const char* Error;
    } cases[] = {
        {"in 40", "port 40h: on Linux only the CMOS ports 70h and 71h are reached"},
        {"out 61 00", "port 61h: on Linux only the CMOS ports 70h and 71h are reached"},
        {"out a0 0a", "port A0h: on Linux only the CMOS ports 70h and 71h are reached"},
        {"irq", "irq: on Linux the RTC driver takes IRQ 8 and reads register C at each interrupt; the line cannot be watched"},
        {"wait irq within 1 s", "irq: on Linux the RTC driver takes IRQ 8 and reads register C at each interrupt; the line cannot be watched"},
        {"power none", "power: a real PC's power driver is whatever is loaded"},
        {"int 10 ax=0e41", "int 10h: on Linux only 1Ah, 21h and 2Fh have stand-ins"},
    };
    for (const auto& c : cases) {
        TRealTimeKeeper keeper = Keeper();
        Os.Writes.clear();
        const TRun run = Run(keeper, std::string("cmos 0b\n") + c.Line + "\ncmos 0b\n");
        EXPECT_EQ(run.Status, 2) << c.Line;
        EXPECT_EQ(run.Out, "02\n") << c.Line;
        EXPECT_EQ(run.Err, std::string("pcmon: line 2: ") + c.Error + "\n") << c.Line;
        // Only the index write of the first line reached a port; no journal was needed.
        EXPECT_EQ(Os.Writes.size(), 1u) << c.Line;
        EXPECT_FALSE(keeper.Holding()) << c.Line;
    }
}

TEST_F(LinuxRun, BootSetsTheChipInItsOwnFormatThenTheSystemClockWithTheJournalWrittenFirst) {
    const struct {
        uint8_t RegB;
        const char* Name;
        uint8_t Hour, Year, Century, Weekday;
    } cases[] = {
        {0x02, "BCD, 24-hour", 0x23, 0x99, 0x19, 0x06},
        {0x06, "binary, 24-hour", 23, 99, 19, 6},
        {0x00, "BCD, 12-hour", 0x91, 0x99, 0x19, 0x06}, // 11 PM
    };
    for (const auto& c : cases) {
        Os.Cmos.clear();
        Os.Cmos[0x0A] = 0x26;
        Os.Cmos[0x0B] = c.RegB;
        // The chip holds the real time in its own form: the journal takes it from there.
        pc::host::WriteChipTime(pc::host::CmosOf(Os), Os.Rtc);
        Os.Writes.clear();
        TRealTimeKeeper keeper = Keeper();
        const TRun run = Run(keeper, "boot 1999-12-31 23:59:58\n");
        ASSERT_EQ(run.Status, 0) << c.Name << run.Err;
        EXPECT_TRUE(keeper.Holding()) << c.Name;
        EXPECT_TRUE(JournalThere()) << c.Name;
        EXPECT_EQ(Os.Cmos[0x00], c.RegB & 0x04 ? 58 : 0x58) << c.Name;
        EXPECT_EQ(Os.Cmos[0x04], c.Hour) << c.Name;
        EXPECT_EQ(Os.Cmos[0x06], c.Weekday) << c.Name; // a Friday
        EXPECT_EQ(Os.Cmos[0x09], c.Year) << c.Name;
        EXPECT_EQ(Os.Cmos[0x32], c.Century) << c.Name;
        // SET first, SET cleared last, the format bits kept.
        std::vector<uint8_t> regB;
        for (size_t i = 0; i + 1 < Os.Writes.size(); ++i)
            if (Os.Writes[i] == std::make_pair(uint16_t(0x70), uint8_t(0x0B)) && Os.Writes[i + 1].first == 0x71)
                regB.push_back(Os.Writes[i + 1].second);
        EXPECT_EQ(regB, (std::vector<uint8_t>{uint8_t(c.RegB | 0x80), c.RegB})) << c.Name;
        EXPECT_EQ(Os.RealNs, UtcNs(1999, 12, 31, 23, 59, 58)) << c.Name;
        std::vector<TRefusal> refusals;
        EXPECT_TRUE(keeper.PutBack(refusals)) << c.Name;
        EXPECT_FALSE(JournalThere()) << c.Name;
    }
}

TEST_F(LinuxRun, AJournalThatCannotBeWrittenStopsTheFirstChangeAndNothingMoves) {
    ASSERT_EQ(TJournalFile(Dir + "/journal").Write(hosttest::UtcJournal("other", 1, 0)), 0);
    TRealTimeKeeper keeper = Keeper();
    Os.Writes.clear();
    const TRun run = Run(keeper, "cmos 00\ncmos 00 12\n");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("pcmon: line 2: cmos: The journal "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("No clock was changed."), std::string::npos) << run.Err;
    EXPECT_FALSE(keeper.Holding());
    for (const auto& [port, value] : Os.Writes) EXPECT_NE(port, 0x71) << "wrote " << int(value);
}

TEST_F(LinuxRun, WaitsRunOnTheBootClockAndAWaitUntilPrintsTheTimeItTook) {
    TRealTimeKeeper keeper = Keeper();
    Os.Cmos[0x0A] = 0x26;
    const int64_t start = Os.BootNs;
    // The chip's UIP never rises here: the wait until times out after its limit.
    const TRun run = Run(keeper, "wait 2 s\nwait until cmos 0a & 80 = 80 within 5 ms\nwait until cmos 0a & 80 = 00 within 1 s\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "timeout\n1 us\n");
    EXPECT_GE(Os.BootNs - start, 2'005'000'000);
    EXPECT_LT(Os.BootNs - start, 2'006'000'000);
    EXPECT_FALSE(keeper.Holding()); // reads and waits need no journal
}

TEST_F(LinuxRun, ATerminationRequestCutsAWaitShortAndStopsTheRunWithStatus3) {
    TRealTimeKeeper keeper = Keeper();
    StopAfterChecks = 3;
    const int64_t start = Os.BootNs;
    const TRun run = Run(keeper, "wait 60 s\ncmos 0b\n");
    EXPECT_EQ(run.Status, pcmon::InterruptedStatus);
    EXPECT_EQ(run.Out, "");
    EXPECT_LT(Os.BootNs - start, 4 * pcmon::TLinuxScriptPc::SleepSliceNs);
}

TEST_F(LinuxRun, DosAndBiosCallsGoToTheSystemClockAndTheDriver) {
    TRealTimeKeeper keeper = Keeper();
    const TRun run = Run(keeper, "int 21 ax=2a00\nint 1a ax=0400\nint 2f ax=5400 bx=1234\nint 21 ax=2b00 cx=07bc dx=0101\nint 21 ax=2a00\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "AX=2A04 BX=0000 CX=07EA DX=0C18 CF=0\n"
                       "AX=0400 BX=0000 CX=2026 DX=1224 CF=0\n"
                       "AX=5400 BX=1234 CX=0000 DX=0000 CF=0\n"
                       "AX=2B00 BX=0000 CX=07BC DX=0101 CF=0\n"
                       "AX=2A02 BX=0000 CX=07BC DX=0101 CF=0\n"); // a Tuesday
    EXPECT_TRUE(keeper.Holding());
}

// The rest of the CMOS is the BIOS setup and its checksum: a write there is refused with its line,
// and nothing is taken down or written.
TEST_F(LinuxRun, WritesOutsideTheClockRegistersAndTheCenturyAreRefused) {
    const struct {
        const char* Script;
        const char* Error;
    } cases[] = {
        {"cmos 0e 00\n", "pcmon: line 1: cmos: register 0Eh: on Linux only the clock registers 00h-0Dh and the century "
                         "byte 32h are written; the rest of the CMOS is the BIOS setup and its checksum\n"},
        {"cmos 7f 12\n", "pcmon: line 1: cmos: register 7Fh: on Linux only the clock registers 00h-0Dh and the century "
                         "byte 32h are written; the rest of the CMOS is the BIOS setup and its checksum\n"},
        {"out 70 2e\nout 71 00\n", "pcmon: line 2: out: register 2Eh: on Linux only the clock registers 00h-0Dh and "
                                   "the century byte 32h are written; the rest of the CMOS is the BIOS setup and its "
                                   "checksum\n"},
        // The NMI bit is no part of the register.
        {"out 70 8e\nout 71 00\n", "pcmon: line 2: out: register 0Eh: on Linux only the clock registers 00h-0Dh and "
                                   "the century byte 32h are written; the rest of the CMOS is the BIOS setup and its "
                                   "checksum\n"},
        {"out 71 00\n", "pcmon: line 1: out: port 71h: no register is selected (write its number to port 70h first)\n"},
    };
    for (const auto& c : cases) {
        THostMachine machine(Os);
        ASSERT_EQ(machine.OpenPorts(), 0);
        TRealTimeKeeper keeper = Keeper();
        Os.Writes.clear();
        pcmon::TLinuxScriptPc scriptPc(Os, machine, keeper, [this](int64_t Ns) { Os.Pass(Ns); }, [] { return false; });
        std::istringstream in(c.Script);
        std::ostringstream out, err;
        EXPECT_EQ(pcmon::RunScript(scriptPc, in, out, err), 2) << c.Script;
        EXPECT_EQ(err.str(), c.Error) << c.Script;
        for (const auto& [port, value] : Os.Writes) EXPECT_NE(port, 0x71) << c.Script << " wrote " << int(value);
        // An index write may be the first of a change: it took the real time down, a refused line did not.
        EXPECT_EQ(keeper.Holding(), std::string(c.Script).find("out 70") != std::string::npos) << c.Script;
        std::vector<TRefusal> refusals;
        if (keeper.Holding()) keeper.PutBack(refusals);
    }
    // The clock registers and the century byte are the script's to write.
    TRealTimeKeeper keeper = Keeper();
    const TRun run = Run(keeper, "cmos 0d 00\nout 70 32\nout 71 19\ncmos 09 99\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Os.Cmos[0x32], 0x19);
    EXPECT_EQ(Os.Cmos[0x09], 0x99);
}

// What the script wrote to the control and alarm registers goes back with the real time, and the
// journal holds them for a start after a kill.
TEST_F(LinuxRun, TheRegistersGoBackAsTheRunFoundThem) {
    Os.Cmos[0x0A] = 0x26;
    Os.Cmos[0x01] = 0x30;
    TRealTimeKeeper keeper = Keeper();
    keeper.GivesRegistersBack = true;
    const TRun run = Run(keeper, "cmos 0a 70\ncmos 0b 86\ncmos 01 00\ncmos 03 44\ncmos 05 15\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::ifstream f(Dir + "/journal");
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_NE(text.str().find("\nchip_registers 26 02 30 00 00\n"), std::string::npos) << text.str();
    std::vector<TRefusal> refusals;
    EXPECT_TRUE(keeper.PutBack(refusals));
    EXPECT_TRUE(refusals.empty());
    for (const auto& [reg, value] : {std::pair{0x0A, 0x26}, std::pair{0x0B, 0x02}, std::pair{0x01, 0x30},
                                     std::pair{0x03, 0x00}, std::pair{0x05, 0x00}})
        EXPECT_EQ(Os.Cmos[uint8_t(reg)], value) << std::hex << reg;
    EXPECT_FALSE(JournalThere());
}
