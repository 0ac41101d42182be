// vantoro1-host keeps the real time against what else happens on the PC: a second instance, summer
// time and zone changes while the clocks are away, journals it did not write, termination requests
// during a restore, and other programs at the chip's control registers.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "VmSteps.h"

using namespace std::chrono_literals;
using namespace vmtest;
using namespace vmsteps;
namespace fld = e2e::fld;

TEST(VmGuard, ASecondInstanceRefusesNamingTheFirstAndTouchesNothing) {
    const std::string second = OnceSimulating(
        "sleep 1; pidof vantoro1-host > /tmp/first_pid; md5sum /run/vantoro1-host.journal > /tmp/j1; "
        "./vantoro1-host < /dev/null > /dev/null 2> /tmp/second; echo $? > /tmp/second_status; "
        "md5sum /run/vantoro1-host.journal > /tmp/j2");
    const std::string after = "echo second_status=$(cat /tmp/second_status) second_lines=$(wc -l < /tmp/second) "
                              "same_journal=$(cmp -s /tmp/j1 /tmp/j2 && echo yes || echo no) "
                              "names_first=$(grep -c \"(process $(cat /tmp/first_pid))\" /tmp/second)\ncat /tmp/second";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{second, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Simulate(pc);
    std::this_thread::sleep_for(4s);
    // The first one's simulation goes on undisturbed.
    EXPECT_EQ(pc.Field(fld::Year, fld::DosDate), "2000") << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
    const auto v = pc.Values();
    EXPECT_EQ(Value(v, "second_status"), "1") << pc.ScreenText();
    EXPECT_EQ(Value(v, "second_lines"), "1") << pc.ScreenText();
    EXPECT_EQ(Value(v, "names_first"), "1") << pc.ScreenText();
    EXPECT_EQ(Value(v, "same_journal"), "yes") << pc.ScreenText();
    EXPECT_TRUE(ShowsLine(pc, "vantoro1-host: another instance runs (process ")) << pc.ScreenText();
}

// pcmon --host takes the same lock: beside a simulating vantoro1-host it refuses in one line,
// before it reads the journal or touches a clock.
TEST(VmGuard, PcmonOnTheHostRefusesBesideVantoro1Host) {
    const std::string pcmon = OnceSimulating(
        "sleep 1; md5sum /run/vantoro1-host.journal > /tmp/j1; "
        "printf 'boot 2010-05-05 05:05:05\\n' | ./pcmon --host > /tmp/pcmon_out 2> /tmp/pcmon_err; echo $? > /tmp/pcmon_status; "
        "md5sum /run/vantoro1-host.journal > /tmp/j2");
    const std::string after = "echo pcmon_status=$(cat /tmp/pcmon_status) pcmon_lines=$(wc -l < /tmp/pcmon_err) "
                              "pcmon_out=$(wc -c < /tmp/pcmon_out) "
                              "same_journal=$(cmp -s /tmp/j1 /tmp/j2 && echo yes || echo no)\ncat /tmp/pcmon_err";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{pcmon, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Simulate(pc);
    std::this_thread::sleep_for(4s);
    EXPECT_EQ(pc.Field(fld::Year, fld::DosDate), "2000") << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    const auto v = pc.Values();
    EXPECT_EQ(Value(v, "pcmon_status"), "1") << pc.ScreenText();
    EXPECT_EQ(Value(v, "pcmon_lines"), "1") << pc.ScreenText();
    EXPECT_EQ(Value(v, "pcmon_out"), "0") << pc.ScreenText();
    EXPECT_EQ(Value(v, "same_journal"), "yes") << pc.ScreenText();
    EXPECT_TRUE(ShowsLine(pc, "pcmon: another instance runs (process ")) << pc.ScreenText();
}

namespace {

// A zone of summer time that begins 20 s after the script starts (XST is UTC+1, XDT UTC+2): the
// rule's day (zero-based, leap days counted) and time are in standard time.
const char* const SummerSoon =
    "at=$(( $(date +%s) + 20 )); std=$(( at + 3600 ))\n"
    "day=$(( 1$(date -u -d @$std +%j) - 1001 )); tod=$(date -u -d @$std +%H:%M:%S)\n"
    "DST=\"XST-1XDT,$day/$tod,364/23\"\n";

struct TZoneCase {
    const char* Name;
    bool ChipOnLocalTime;   // /etc/adjtime says LOCAL
    const char* Tz;         // the zone of the run (and of the check)
    const char* NextTz;     // after a kill: the zone of the next start; nullptr: an orderly restore
};
void PrintTo(const TZoneCase& c, std::ostream* os) { *os << c.Name; }

// The chip on UTC across summer time put it back an hour off (+3600 s); a kill and a next start in
// another zone put it back 9 hours off.
const TZoneCase Zones[] = {
    {"UtcChipAcrossSummerTime", false, "$DST", nullptr},
    {"LocalChipAcrossSummerTime", true, "$DST", nullptr},
    {"UtcChipZoneChangedBetweenKillAndStart", false, "UTC0", "JST-9"},
    {"LocalChipZoneChangedBetweenKillAndStart", true, "CET-1", "JST-9"},
};

class VmZone : public testing::TestWithParam<TZoneCase> {};

} // namespace

TEST_P(VmZone, TheChipGoesBackToItsOwnZonesTimeWithItsOwnError) {
    const TZoneCase& c = GetParam();
    std::string before = SummerSoon;
    if (c.ChipOnLocalTime) before += "printf '0.0 0 0.0\\n0\\nLOCAL\\n' > /etc/adjtime\n";
    before += std::string("export TZ=\"") + c.Tz + "\"\n./guest-clock check $A boot_\n";
    std::string after;
    if (c.NextTz != nullptr) {
        before += OnceSimulating("sleep 2; kill -KILL $(pidof vantoro1-host)");
        after = std::string("stty sane; printf '\\033[?1049l'\nTZ=") + c.NextTz + " ./vantoro1-host\necho \"[exit $?]\"";
    }
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{before, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    const auto started = std::chrono::steady_clock::now();
    Simulate(pc);
    if (c.NextTz == nullptr) {
        // Summer time has begun before the restore.
        std::this_thread::sleep_until(started + 22s);
        pc.Term().Keys({"M-r"});
        ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::DosDate) == "2026"; }, 5s)) << pc.ScreenText();
        std::this_thread::sleep_for(1500ms);
    } else {
        ASSERT_TRUE(WaitForText(pc, "A run ended during a simulation", 30'000)) << pc.ScreenText();
        pc.Term().Keys({"Enter"});
    }
    pc.Term().Keys({"M-q"});
    ASSERT_TRUE(pc.WaitForEnd(RunEndMs)) << pc.ScreenText();
    const auto v = pc.Values();
    const double chipBefore = Number(v, "boot_chip_ms"), chipAfter = Number(v, "chip_ms");
    std::printf("%s: chip %+.1f ms from its zone's time at boot, %+.1f ms after; system clock %+.1f ms\n", c.Name,
                chipBefore, chipAfter, Number(v, "system_ms"));
    EXPECT_LT(std::fabs(chipAfter - chipBefore), 1000.0) << pc.ScreenText();
    EXPECT_LT(std::fabs(Number(v, "system_ms")), 100.0) << pc.ScreenText();
    EXPECT_EQ(Value(v, "journal"), "none") << pc.ScreenText();
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmZone, testing::ValuesIn(Zones),
                         [](const testing::TestParamInfo<TZoneCase>& Param) { return Param.param.Name; });

namespace {

struct TOddJournalCase {
    const char* Name;
    const char* Make;     // guest commands that put it there
    const char* Line;     // what the one line on stderr says
    bool Stays;           // it cannot be removed as a file
};
void PrintTo(const TOddJournalCase& c, std::ostream* os) { *os << c.Name; }

// A journal of this boot, well formed (of version 1, which every version reads), whose real time is
// 2000: taken, it would move the clocks.
#define VTR_JOURNAL_OF_THIS_BOOT                                                                          \
    "printf 'vantoro1-host journal 1\\nboot_id %s\\nreal_minus_boottime_ns 946684800000000000\\n"      \
    "chip_minus_local_s 0\\n' $(cat /proc/sys/kernel/random/boot_id) > /run/vantoro1-host.journal; "

const TOddJournalCase OddJournals[] = {
    {"Fifo", "mkfifo /run/vantoro1-host.journal",
     "vantoro1-host: removed the journal /run/vantoro1-host.journal: a FIFO; no clock was set from it", false},
    {"Directory", "mkdir /run/vantoro1-host.journal",
     "vantoro1-host: /run/vantoro1-host.journal is a directory, not a journal: left as it is, and no clock was set from it",
     true},
    {"AnotherUsersOpenFile",
     VTR_JOURNAL_OF_THIS_BOOT "chown 65534 /run/vantoro1-host.journal; chmod 666 /run/vantoro1-host.journal",
     "vantoro1-host: removed the journal /run/vantoro1-host.journal: owned by user 65534, not 0; no clock was set from it",
     false},
};

class VmOddJournal : public testing::TestWithParam<TOddJournalCase> {};

} // namespace

TEST_P(VmOddJournal, IsNeitherWaitedOnNorTakenAndSaysWhatWasDone) {
    const TOddJournalCase& c = GetParam();
    const std::string after = "echo err_lines=$(wc -l < /tmp/err)\ncat /tmp/err";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{c.Make, "2> /tmp/err", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(pc.ScreenText().find("A run ended"), std::string::npos) << pc.ScreenText();
    EXPECT_EQ(Shown(pc, fld::DosDate, fld::DosTime).substr(0, 13), "2026-03-14 15") << pc.ScreenText();
    EXPECT_EQ(Shown(pc, fld::RtcDate, fld::RtcTime).substr(0, 13), "2026-03-14 15") << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ASSERT_TRUE(pc.WaitForEnd(RunEndMs)) << pc.ScreenText();
    const auto v = pc.Values();
    std::printf("after the run: system clock %+.1f ms, chip %+.1f ms from the true time\n", Number(v, "system_ms"),
                Number(v, "chip_ms"));
    EXPECT_LT(std::fabs(Number(v, "system_ms")), 100.0) << pc.ScreenText();
    EXPECT_LT(std::fabs(Number(v, "chip_ms")), 1000.0) << pc.ScreenText();
    EXPECT_EQ(Value(v, "journal"), c.Stays ? "kept" : "none") << pc.ScreenText();
    EXPECT_EQ(Value(v, "err_lines"), "1") << pc.ScreenText();
    EXPECT_TRUE(ShowsLine(pc, c.Line)) << pc.ScreenText();
    EXPECT_EQ(pc.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmOddJournal, testing::ValuesIn(OddJournals),
                         [](const testing::TestParamInfo<TOddJournalCase>& Param) { return Param.param.Name; });

// hwclock reads the chip in a tight loop during a simulation: the device the program holds stays
// its own, and the restore puts both clocks back (it once lost the chip to EBUSY, silently).
TEST(VmGuard, HwclockInALoopDoesNotStopTheRestore) {
    const std::string loop = OnceSimulating("while :; do hwclock -r > /dev/null 2>&1; done & echo $! > /tmp/loop");
    const std::string after = "kill $(cat /tmp/loop)";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{loop, "2> /tmp/err", after + "\necho err_lines=$(wc -l < /tmp/err)", true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Simulate(pc);
    std::this_thread::sleep_for(3s);
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
    EXPECT_EQ(Value(pc.Values(), "err_lines"), "0") << pc.ScreenText();
}

namespace {
// In the guest: waits until the system clock is out of 1999 and 2000 again (a restore has begun:
// it sets the system clock first, then waits up to 1.2 s for the chip's turn of a second to set
// the chip), then sends SIGTERM to process P.
const char* const TermOnceTheSystemClockIsBack =
    "while [ $(date +%Y) -lt 2026 ]; do usleep 20000; done; kill -TERM $p";
} // namespace

// The first request starts the restore, the second comes while it runs: the restore ends first,
// then the second request ends the program as SIGTERM does.
TEST(VmGuard, ASecondTerminationRequestDuringTheRestoreWaitsForIt) {
    const std::string twice = OnceSimulating(std::string("sleep 2; p=$(pidof vantoro1-host); kill -TERM $p; ") +
                                             TermOnceTheSystemClockIsBack);
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{twice, "", "", true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Simulate(pc);
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 128 + 15) << pc.ScreenText();
}

// After a kill, the next start puts the real time back before it takes the terminal; a request
// that comes during that restore waits for it too.
TEST(VmGuard, ATerminationRequestDuringTheStartsRestoreWaitsForIt) {
    const std::string after = std::string("stty sane; printf '\\033[?1049l'\n./vantoro1-host & p=$!\n") +
                              TermOnceTheSystemClockIsBack + "\nwait $p\necho \"[exit $?]\"";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{OnceSimulating("sleep 2; kill -KILL $(pidof vantoro1-host)"), "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Simulate(pc);
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 128 + 15) << pc.ScreenText();
}

// Another program sets daylight saving in register B through the ports while the program idles:
// a box tells, and the program leaves the register as it found it.
TEST(VmGuard, AControlRegisterChangedByAnotherProgramIsShownAndLeftAlone) {
    const std::string change = "(sleep 6; ./guest-clock getreg b > /tmp/b; b=$(sed 's/reg=//' /tmp/b); "
                               "./guest-clock setreg b $(printf %X $(( 0x$b | 1 )))) &";
    const std::string after = "./guest-clock getreg b\nb=$(sed 's/reg=//' /tmp/b); echo b_before=$b\n"
                              "./guest-clock setreg b $b";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{change, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    ASSERT_TRUE(pc.Term().WaitFor([&] { return !BoxText(pc, "Error").empty(); }, 20s)) << pc.ScreenText();
    const std::string box = BoxText(pc, "Error");
    std::printf("box: %s\n", box.c_str());
    pc.Term().Keys({"Enter"});
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(BoxText(pc, "Error").empty()) << "told once: " << BoxText(pc, "Error");
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    const auto v = pc.Values();
    const unsigned before = unsigned(std::stoul(Value(v, "b_before"), nullptr, 16));
    char expected[128];
    std::snprintf(expected, sizeof expected,
                  "Register B of the clock chip changed from %02Xh to %02Xh: another program changed it. It is left as it is.",
                  before, before | 1);
    EXPECT_EQ(box, expected);
    EXPECT_EQ(std::stoul(Value(v, "reg"), nullptr, 16), before | 1) << "never written back";
}
