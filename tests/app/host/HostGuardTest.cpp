// The host program's guard without a screen: what it does with the journal and what it would say.
#include "app/host/HostGuard.h"

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FakeHostOs.h"

using namespace pc::host;
using app::THostGuard;
using services::TDateRec;
using services::TTimeRec;
using hosttest::TFakeHostOs;
using hosttest::UtcNs;

namespace {

struct HostGuard : testing::Test {
    std::string Dir;
    TFakeHostOs Os;
    THostMachine Machine{Os};

    void SetUp() override {
        char templ[] = "/tmp/vtr-guard-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        Dir = templ;
        Os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
        Os.Rtc = pc::TCivilTime{2026, 12, 24, 10, 0, 0};
        ASSERT_EQ(Machine.OpenPorts(), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    // Sleeping lets the fake's time pass.
    THostGuard::TSleep Passing() {
        return [this](int64_t Ns) { Os.Pass(Ns); };
    }
    TJournalFile File() const { return TJournalFile(Dir + "/journal"); }
    static TJournal Journal(const std::string& Boot, int64_t RealMinusBoottimeNs) {
        return hosttest::UtcJournal(Boot, RealMinusBoottimeNs, 0);
    }
    bool JournalThere() const { return access((Dir + "/journal").c_str(), F_OK) == 0; }
    static bool Says(const std::vector<std::string>& Lines, const std::string& Text) {
        for (const auto& l : Lines)
            if (l.find(Text) != std::string::npos) return true;
        return false;
    }
};

} // namespace

TEST_F(HostGuard, NoStartWithoutSomeoneToAsk) {
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    EXPECT_FALSE(guard.MayStart(TDateRec{1999, 12, 31}, TTimeRec{23, 59, 50, 0}, true));
    EXPECT_FALSE(JournalThere());
    EXPECT_TRUE(guard.DosDateKeepsItself());
}

TEST_F(HostGuard, RestoreRemovesTheJournalOnceBothClocksAreBack) {
    ASSERT_EQ(File().Write(Journal("boot", 0)), 0);
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    guard.Restored();
    EXPECT_FALSE(JournalThere());
    EXPECT_TRUE(guard.Unshown().empty());
    EXPECT_EQ(Os.RealtimeSets, 1);
    EXPECT_EQ(Os.RtcSets, 2);  // the real second, then the nearest at the chip's turn
}

TEST_F(HostGuard, RefusedRestoreNamesTheClockAndKeepsTheJournal) {
    ASSERT_EQ(File().Write(Journal("boot", 0)), 0);
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    Os.SetRealtimeError = EPERM;
    guard.Restored();
    EXPECT_TRUE(JournalThere());
    // Closing (no window here): no box, one line for the exit.
    EXPECT_TRUE(guard.Unshown().empty());
    EXPECT_EQ(guard.RestoreFailure(), "vantoro1-host: the restore could not put back the system clock (clock_settime: "
                                      "Operation not permitted); the journal " + Dir + "/journal is kept for the next start");
    EXPECT_EQ(Os.RtcSets, 2);  // the chip did take its time
}

TEST_F(HostGuard, RestoreThatPutsBothBackLeavesNoFailure) {
    ASSERT_EQ(File().Write(Journal("boot", 0)), 0);
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    guard.Restored();
    EXPECT_EQ(guard.RestoreFailure(), "");
}

TEST_F(HostGuard, RefusalsOfTheWindowsOwnSetsAreShownToo) {
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    Os.SetRtcError = EBUSY;
    pc::TRegisters r;
    r.SetAH(pc::bios::SetDate);
    r.CX = 0x1999;
    r.DX = 0x1231;
    Machine.Interrupt(pc::BiosClockVector, r);
    guard.Started();
    ASSERT_EQ(guard.Unshown().size(), 1u);
    EXPECT_EQ(guard.Unshown()[0], "The start could not set the clock chip: RTC_SET_TIME: Device or resource busy.");
}

TEST_F(HostGuard, ASetThatCouldNotReadTheChipFirstSaysSo) {
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    Os.ReadRtcError = EIO;
    pc::TRegisters r;
    r.SetAH(pc::bios::SetTime);
    r.CX = 0x2359;
    r.DX = 0x5800;
    Machine.Interrupt(pc::BiosClockVector, r);
    EXPECT_TRUE(r.CF);
    guard.Started();
    ASSERT_EQ(guard.Unshown().size(), 1u);
    EXPECT_EQ(guard.Unshown()[0], "The start could not read the clock chip: RTC_RD_TIME: Input/output error, so it did not set it.");
    EXPECT_EQ(Os.RtcSets, 0);
}

TEST_F(HostGuard, TheSameRefusalTwiceInOneGoIsOneMessage) {
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    Os.SetRtcError = EBUSY;
    // The date, the time (23:59:58), the date again: the device refuses each.
    const struct { uint8_t Function; uint16_t Cx, Dx; } sets[] = {
        {pc::bios::SetDate, 0x1999, 0x1231}, {pc::bios::SetTime, 0x2359, 0x5800}, {pc::bios::SetDate, 0x2000, 0x0101}};
    for (const auto& set : sets) {
        pc::TRegisters r;
        r.SetAH(set.Function);
        r.CX = set.Cx;
        r.DX = set.Dx;
        Machine.Interrupt(pc::BiosClockVector, r);
        EXPECT_TRUE(r.CF);
    }
    Os.SetRealtimeError = EPERM;
    pc::TRegisters r;
    r.SetAH(pc::bios::SetCount);
    Machine.Interrupt(pc::BiosClockVector, r);
    guard.Started();
    const std::vector<std::string> expected = {
        "The start could not set the clock chip: RTC_SET_TIME: Device or resource busy.",
        "The start could not set the system clock: clock_settime: Operation not permitted."};
    EXPECT_EQ(guard.Unshown(), expected);
}

TEST_F(HostGuard, JournalOfThisBootPutsTheRealTimeBack) {
    const std::string boot = TJournalFile::ReadBootId();
    ASSERT_FALSE(boot.empty());
    const int64_t trueNs = Os.RealNs, bootNs = Os.BootNs;
    ASSERT_EQ(File().Write(Journal(boot, trueNs - bootNs)), 0);
    Os.RealNs = UtcNs(1999, 12, 31, 23, 59, 55);  // left behind by a killed run
    Os.Rtc = pc::TCivilTime{1999, 12, 31, 23, 59, 55};
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    guard.RecoverLeftJournal();
    EXPECT_FALSE(JournalThere());
    EXPECT_EQ(Os.RealtimeSets, 1);
    // The true time, with the time the restore took (waiting for a chip that here never turns).
    EXPECT_EQ(Os.RealNs, trueNs + (Os.BootNs - bootNs));
    EXPECT_EQ(Os.Rtc.Year, 2026);
    EXPECT_TRUE(Says(guard.Unshown(), "put back into the system clock and the clock chip"));
}

TEST_F(HostGuard, JournalOfAnotherBootOrDamagedIsRemovedAndNothingSet) {
    const std::string boot = TJournalFile::ReadBootId();
    ASSERT_FALSE(boot.empty());
    const std::string head = "vantoro1-host journal 2\nboot_id " + boot + "\n";
    for (const std::string& contents : std::vector<std::string>{
             "vantoro1-host journal 1\nboot_id not-this-boot\nreal_minus_boottime_ns 5\nchip_minus_local_s 0\n",
             "garbage",
             // A real time before 1970, and one whose sum with the boot clock overflows.
             head + "real_minus_boottime_ns -5000000001\nchip_zone utc\nchip_error_s 0\n",
             head + "real_minus_boottime_ns 9223372036854775807\nchip_zone utc\nchip_error_s 0\n",
             head + "real_minus_boottime_ns 0\nchip_zone utc\nchip_error_s 9223372036854775807\n"}) {
        std::ofstream(Dir + "/journal") << contents;
        chmod((Dir + "/journal").c_str(), 0600);
        THostGuard guard(Os, Machine, File(), nullptr, Passing());
        testing::internal::CaptureStderr();
        guard.RecoverLeftJournal();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(JournalThere()) << contents;
        EXPECT_NE(err.find("removed"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(Os.RealtimeSets + Os.RtcSets, 0) << contents;
        EXPECT_TRUE(guard.Unshown().empty());
    }
}

TEST_F(HostGuard, AJournalNotToBeTrustedIsRemovedWithOneLine) {
    const std::string boot = TJournalFile::ReadBootId();
    ASSERT_FALSE(boot.empty());
    std::ofstream(Dir + "/journal") << "vantoro1-host journal 2\nboot_id " << boot
                                    << "\nreal_minus_boottime_ns 0\nchip_zone utc\nchip_error_s 0\n";
    chmod((Dir + "/journal").c_str(), 0666);
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    testing::internal::CaptureStderr();
    guard.RecoverLeftJournal();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "vantoro1-host: removed the journal " + Dir + "/journal: mode 0666, not 0600; no clock was set from it\n");
    EXPECT_FALSE(JournalThere());
    EXPECT_EQ(Os.RealtimeSets + Os.RtcSets, 0);
}

TEST_F(HostGuard, ADirectoryAtTheJournalsPathIsLeftAndSaidSo) {
    ASSERT_EQ(mkdir((Dir + "/journal").c_str(), 0700), 0);
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    testing::internal::CaptureStderr();
    guard.RecoverLeftJournal();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "vantoro1-host: " + Dir + "/journal is a directory, not a journal: left as it is, and no clock was set from it\n");
    EXPECT_TRUE(JournalThere());
    EXPECT_EQ(Os.RealtimeSets + Os.RtcSets, 0);
}

// A real time the system refuses as a value is the journal's fault: removed, so the next start
// does not refuse it again; any other refusal keeps it for the next start.
TEST_F(HostGuard, AJournalRefusedAsAValueIsRemovedAnyOtherRefusalKeepsIt) {
    const std::string boot = TJournalFile::ReadBootId();
    ASSERT_FALSE(boot.empty());
    const struct {
        int SystemError, ChipError;
        bool Kept;
        const char* Says;
    } cases[] = {
        {EINVAL, 0, false, ": the system clock (clock_settime: Invalid argument) refused its real time as a value; no clock was set from it"},
        {0, EINVAL, false, ": the clock chip (RTC_SET_TIME: Invalid argument) refused its real time as a value; the system clock took it, the clock chip was left as it was"},
        {0, ERANGE, false, "Numerical result out of range"},
        {EPERM, 0, true, ""},
        {0, EBUSY, true, ""},
    };
    for (const auto& c : cases) {
        TFakeHostOs os;
        os.RealNs = UtcNs(1999, 12, 31, 23, 59, 55);
        os.Rtc = pc::TCivilTime{1999, 12, 31, 23, 59, 55};
        THostMachine machine(os);
        ASSERT_EQ(machine.OpenPorts(), 0);
        ASSERT_EQ(File().Write(Journal(boot, UtcNs(2026, 1, 1, 0, 0, 0) - os.BootNs)), 0);
        os.SetRealtimeError = c.SystemError;
        os.SetRtcError = c.ChipError;
        THostGuard guard(os, machine, File(), nullptr, [&os](int64_t Ns) { os.Pass(Ns); });
        testing::internal::CaptureStderr();
        guard.RecoverLeftJournal();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(JournalThere(), c.Kept) << c.SystemError << " " << c.ChipError;
        if (c.Kept) {
            EXPECT_EQ(err, "");
            EXPECT_NE(guard.RestoreFailure(), "");
            EXPECT_TRUE(Says(guard.Unshown(), "is kept"));
            File().Remove();
        } else {
            EXPECT_NE(err.find("removed the journal"), std::string::npos) << err;
            EXPECT_NE(err.find(c.Says), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_EQ(guard.RestoreFailure(), "");
            if (c.SystemError != 0) {
                EXPECT_EQ(os.RtcSets, 0) << "no clock set from it";
            }
        }
    }
}

// A journal its run marked as done stands for no unfinished run: removed with one line, no clock set.
TEST_F(HostGuard, ADoneJournalIsRemovedAndSetsNoClock) {
    std::ofstream(Dir + "/journal") << "vantoro1-host journal 3\nstate done\n";
    chmod((Dir + "/journal").c_str(), 0600);
    THostGuard guard(Os, Machine, File(), nullptr, Passing());
    testing::internal::CaptureStderr();
    guard.RecoverLeftJournal();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "vantoro1-host: removed the journal " + Dir +
                       "/journal of a run that had put the real time back; no clock was set from it\n");
    EXPECT_FALSE(JournalThere());
    EXPECT_EQ(Os.RealtimeSets + Os.RtcSets, 0);
    EXPECT_TRUE(guard.Unshown().empty());
    EXPECT_EQ(guard.RemovalFailure(), "");
}

// The journal's restore at the start put the real time back, but the journal is no longer at its
// path: it is marked done, the exit's line says so, and it sets no clock when it is found again.
TEST_F(HostGuard, AJournalTheStartsRestoreCouldNotRemoveIsMarkedDone) {
    const std::string boot = TJournalFile::ReadBootId();
    ASSERT_FALSE(boot.empty());
    ASSERT_EQ(File().Write(Journal(boot, Os.RealNs - Os.BootNs)), 0);
    struct TMovingOs : TFakeHostOs {
        std::string From, To;
        int SetRealtime(const timespec& Time) override {
            // As the restore runs, a file system is mounted over the journal's folder.
            if (!From.empty()) rename(From.c_str(), To.c_str());
            From.clear();
            return TFakeHostOs::SetRealtime(Time);
        }
    } os;
    os.RealNs = Os.RealNs;
    os.Rtc = Os.Rtc;
    os.From = Dir + "/journal";
    os.To = Dir + "/hidden";
    THostMachine machine(os);
    ASSERT_EQ(machine.OpenPorts(), 0);
    THostGuard guard(os, machine, File(), nullptr, [&os](int64_t Ns) { os.Pass(Ns); });
    testing::internal::CaptureStderr();
    guard.RecoverLeftJournal();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(os.RealtimeSets, 1);
    const std::string line = "the real time is back, but the journal " + Dir +
                             "/journal could not be removed (it is no longer at that path: a file system mounted over "
                             "it?); it is marked as done, so no later start sets a clock from it";
    EXPECT_EQ(err, "vantoro1-host: " + line + "\n");
    EXPECT_EQ(guard.RemovalFailure(), "vantoro1-host: " + line);
    EXPECT_EQ(guard.RestoreFailure(), "");
    TJournal hidden;
    std::string why;
    ASSERT_EQ(TJournalFile(Dir + "/hidden").Read(hidden, why), TJournalFile::TRead::Read) << why;
    EXPECT_TRUE(hidden.Done);
}

namespace {
struct TModeCase {
    const char* Name;
    uint8_t A, B;
    size_t Boxes;
};
} // namespace

// A chip in a mode the driver cannot serve gets its box before the terminal is taken; a chip
// that runs in the driver's form gets none.
TEST_F(HostGuard, AChipModeTheDriverCannotServeIsNamedAtTheStart) {
    const TModeCase cases[] = {
        {"BCD, 24-hour, running", 0x26, 0x02, 0}, {"divider in reset", 0x70, 0x02, 1}, {"SET held", 0x26, 0x82, 1},
        {"binary", 0x26, 0x06, 1},                {"12-hour", 0x26, 0x00, 1},          {"all of them", 0x70, 0x84, 3},
    };
    for (const TModeCase& c : cases) {
        TFakeHostOs os;
        os.Cmos[pc::cmos::RegA] = c.A;
        os.Cmos[pc::cmos::RegB] = c.B;
        THostMachine machine(os);
        ASSERT_EQ(machine.OpenPorts(), 0);
        THostGuard guard(os, machine, File(), nullptr, Passing());
        guard.CheckChipMode();
        EXPECT_EQ(guard.Unshown(), ModeFindings(c.A, c.B)) << c.Name;
        EXPECT_EQ(guard.Unshown().size(), c.Boxes) << c.Name;
        EXPECT_EQ(os.CmosIndex, pc::cmos::RegD) << c.Name;
    }
}
