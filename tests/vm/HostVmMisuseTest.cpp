// vantoro1-host against what a hostile local user or an unlucky administrator does to it: a lock
// another user holds or owns, a FIFO at /etc/adjtime, a journal its run could not remove, stops
// during a simulation, a chip in a form the kernel's driver cannot serve, and the kernel's
// 11-minute mode. Each case boots a fresh virtual PC; the clocks' errors are measured against the
// guest's undisturbed boot clock.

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

namespace {

// The guest's commands after a kill: the terminal as a shell wants it again.
const char* const TerminalBack = "stty sane; printf '\\033[?1049l'\n";

// The first run simulates and is killed (KillOnceSimulating); the next start, beside what the case
// put there, puts the real time back and says so; then it quits.
const char* const KillOnceSimulating = "sleep 2; kill -KILL $(pidof vantoro1-host)";
void KilledThenRecovered(TVirtualPc& Pc) {
    ASSERT_TRUE(Started(Pc)) << Pc.ScreenText();
    Simulate(Pc);
    ASSERT_TRUE(WaitForText(Pc, "A run ended during a simulation", 40'000)) << Pc.ScreenText();
    Pc.Term().Keys({"Enter"});
    Pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(Pc);
}

void PrintErrors(const std::map<std::string, std::string>& V, const char* What) {
    std::printf("%s: system clock %+.1f ms, chip %+.1f ms from the true time\n", What, Number(V, "system_ms"),
                Number(V, "chip_ms"));
}

} // namespace

// Another user opens the lock file and holds an flock on it, while a journal waits after a kill:
// the lock lives in a folder only root enters, so nobody can, and the start puts the real time
// back. A lock root's own process holds is named, with what to do.
TEST(VmMisuse, NoOtherUserCanHoldTheLockWhileAJournalWaits) {
    const std::string after =
        std::string(TerminalBack) +
        // The first round's lock at /run/vantoro1-host.lock, and this round's in its folder.
        "su -s /bin/sh -c './guest-clock flock /run/vantoro1-host.lock 300' nobody > /tmp/old 2>&1 &\n"
        "su -s /bin/sh -c './guest-clock flock /run/vantoro1-host/lock 300' nobody > /tmp/new 2>&1 &\n"
        "sleep 1; echo nobody_old_$(cat /tmp/old | tr ' ' _); echo nobody_new_$(cat /tmp/new | tr ' ' _)\n"
        // Root's own process holds it: the start names it and says what to do.
        "./guest-clock flock /run/vantoro1-host/lock 300 > /dev/null & h=$!; sleep 1\n"
        "./vantoro1-host < /dev/null 2> /tmp/held; echo held_status=$? holder=$h; kill $h; wait $h\n"
        "cat /tmp/held\n"
        "./vantoro1-host 2> /tmp/err\necho \"[exit $?]\"\necho err_lines=$(wc -l < /tmp/err)\ncat /tmp/err";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{OnceSimulating(KillOnceSimulating), "", after, true});
    KilledThenRecovered(pc);
    const auto v = pc.Values();
    PrintErrors(v, "after the start that found the journal");
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
    EXPECT_EQ(Value(v, "nobody_new_flock"), "refused_(Permission_denied)") << pc.ScreenText();
    EXPECT_NE(Value(v, "nobody_old_flock"), "held") << pc.ScreenText();
    EXPECT_EQ(Value(v, "held_status"), "1") << pc.ScreenText();
    EXPECT_TRUE(ShowsLine(pc, "vantoro1-host: process " + Value(v, "holder") +
                                  " (guest-clock) holds the lock /run/vantoro1-host/lock as root; the journal "
                                  "/run/vantoro1-host.journal waits for the lock: once that process ends, start again to "
                                  "have the real time put back (should it hang, end it: kill " +
                                  Value(v, "holder") + ")"))
        << pc.ScreenText();
    EXPECT_EQ(Value(v, "err_lines"), "0") << pc.ScreenText();
}

namespace {
struct TForeignLockCase {
    const char* Name;
    const char* Make;   // guest commands that put it there (the first round's path too)
    const char* Line;   // the start's one line
};
void PrintTo(const TForeignLockCase& c, std::ostream* os) { *os << c.Name; }
const TForeignLockCase ForeignLocks[] = {
    {"AnotherUsersOpenFile",
     "for l in /run/vantoro1-host.lock /run/vantoro1-host/lock; do mkdir -p -m 0700 $(dirname $l); echo note > $l; "
     "chown 65534 $l; chmod 666 $l; done",
     "vantoro1-host: the lock /run/vantoro1-host/lock is owned by user 65534, not 0: not taken, and no clock was "
     "changed; remove it (rm /run/vantoro1-host/lock) and start again"},
    {"AFolderOpenToOthers",
     "mkdir -m 0777 /run/vantoro1-host; chmod 0777 /run/vantoro1-host; echo note > /run/vantoro1-host/lock; "
     "echo note > /run/vantoro1-host.lock",
     "vantoro1-host: the lock's folder /run/vantoro1-host is open to others (mode 0777): not taken, and no clock was "
     "changed; remove it (rm -r /run/vantoro1-host) and start again"},
};
class VmForeignLock : public testing::TestWithParam<TForeignLockCase> {};
} // namespace

// A lock object that is not root's alone is refused with one line, before anything else, and is
// neither written nor trusted.
TEST_P(VmForeignLock, IsRefusedWithOneLineAndLeftAsItIs) {
    const TForeignLockCase& c = GetParam();
    const std::string run = std::string(c.Make) + "\necho '[run]'\n./vantoro1-host < /dev/null 2> /tmp/err\necho \"[exit $?]\"\n" +
                            "echo lines=$(wc -l < /tmp/err) note=$(cat /run/vantoro1-host/lock) old_note=$(cat /run/vantoro1-host.lock)\n"
                            "cat /tmp/err";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{run, "", "", false});
    ASSERT_TRUE(pc.WaitForEnd(BootMs)) << pc.ScreenText();
    const auto v = pc.Values();
    PrintErrors(v, c.Name);
    EXPECT_EQ(pc.ExitStatus(), 1) << pc.ScreenText();
    EXPECT_EQ(Value(v, "lines"), "1") << pc.ScreenText();
    EXPECT_TRUE(ShowsLine(pc, c.Line)) << pc.ScreenText();
    EXPECT_EQ(Value(v, "note"), "note") << "not written";
    EXPECT_EQ(Value(v, "old_note"), "note") << "the first round's lock is not used";
    EXPECT_LT(std::fabs(Number(v, "system_ms")), 100.0) << pc.ScreenText();
    EXPECT_LT(std::fabs(Number(v, "chip_ms")), 1000.0) << pc.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmForeignLock, testing::ValuesIn(ForeignLocks),
                         [](const testing::TestParamInfo<TForeignLockCase>& Param) { return Param.param.Name; });

// A FIFO at /etc/adjtime while a journal waits after a kill: the start neither blocks on it nor
// reads it, says so in one line, takes the chip as UTC and puts the real time back.
TEST(VmMisuse, AFifoAtAdjtimeNeitherBlocksTheStartNorIsRead) {
    const std::string after = std::string(TerminalBack) +
                              "mkfifo /etc/adjtime\n./vantoro1-host 2> /tmp/err\necho \"[exit $?]\"\nrm /etc/adjtime\n"
                              "echo err_lines=$(wc -l < /tmp/err)\ncat /tmp/err";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{OnceSimulating(KillOnceSimulating), "", after, true});
    KilledThenRecovered(pc);
    PrintErrors(pc.Values(), "after the start beside the FIFO");
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
    EXPECT_EQ(Value(pc.Values(), "err_lines"), "1") << pc.ScreenText();
    EXPECT_TRUE(ShowsLine(pc, "vantoro1-host: /etc/adjtime is a FIFO, not a regular file: not read, the clock chip is "
                              "taken to keep UTC"))
        << pc.ScreenText();
}

// A tmpfs mounted over /run during the simulation: the restore cannot remove the journal. It says
// so (a box, a line, status 4) and marks the journal as done through the descriptor it holds, so
// the journal, back in view once the tmpfs goes, undoes nothing the administrator changed since:
// the next start removes it and sets no clock.
TEST(VmMisuse, AJournalItsRunCouldNotRemoveUndoesNoLaterChange) {
    const std::string cover = OnceSimulating("sleep 1; mount -t tmpfs none /run");
    const std::string after = "umount /run\necho journal_back=$([ -e /run/vantoro1-host.journal ] && echo yes || echo no) "
                              "marked=$(grep -c 'state done' /run/vantoro1-host.journal)\n"
                              "./guest-clock step 3600\n./vantoro1-host 2> /tmp/err2\necho \"[exit $?]\"\n"
                              "./guest-clock check $A stepped_\n./guest-clock step -3600\n"
                              "echo next_lines=$(wc -l < /tmp/err2)\ncat /tmp/err1 /tmp/err2";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{cover, "2> /tmp/err1", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Simulate(pc);
    std::this_thread::sleep_for(3s);
    pc.Term().Keys({"M-r"});
    ASSERT_TRUE(pc.Term().WaitFor([&] { return !BoxText(pc, "Error").empty(); }, 8s)) << pc.ScreenText();
    EXPECT_EQ(BoxText(pc, "Error"), "The real time is back, but the journal could not be removed. It is marked as done: "
                                    "no later start sets a clock from it.");
    pc.Term().Keys({"Enter"});
    EXPECT_TRUE(pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::DosDate) == "2026"; }, 5s)) << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    // The administrator's hour, then the next start.
    ASSERT_TRUE(WaitForText(pc, "[exit 4]", 30'000)) << pc.ScreenText();
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(pc.ScreenText().find("A run ended"), std::string::npos) << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    const auto v = pc.Values();
    PrintErrors(v, "after the next start and the hour taken back");
    std::printf("before the hour was taken back: system clock %+.1f ms\n", Number(v, "stepped_system_ms"));
    EXPECT_EQ(Value(v, "journal_back"), "yes");
    EXPECT_EQ(Value(v, "marked"), "1");
    EXPECT_NEAR(Number(v, "stepped_system_ms"), 3'600'000.0, 100.0) << "the administrator's hour stays";
    EXPECT_TRUE(ShowsLine(pc, "vantoro1-host: the real time is back, but the journal /run/vantoro1-host.journal could not "
                              "be removed (it is no longer at that path: a file system mounted over it?); it is marked "
                              "as done, so no later start sets a clock from it"))
        << pc.ScreenText();
    EXPECT_EQ(Value(v, "next_lines"), "1") << pc.ScreenText();
    EXPECT_TRUE(ShowsLine(pc, "vantoro1-host: removed the journal /run/vantoro1-host.journal of a run that had put the "
                              "real time back; no clock was set from it"))
        << pc.ScreenText();
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
}

namespace {

// The program runs as a job of a shell with job control: a stop is not discarded, and the shell
// takes the terminal back while the job is stopped.
const char* const JobControl = "set -m\n";
// The shell goes on once the test has read what it printed (Go types the line it waits for; a
// line feed ends it in the terminal modes a stop may have left).
const char* const WaitForGo = "read go\n";
void Go(TVirtualPc& Pc) {
    Pc.Term().Type("go");
    Pc.Term().Keys({"C-j"});
}

// Once the journal shows a simulation, a signal to the program; the state it is in 3 s later.
// The helper ends only with the program, so its shell tells of it only then.
std::string SignalAndLook(const std::string& Signal) {
    return OnceSimulating("sleep 2; p=$(pidof vantoro1-host); kill -" + Signal +
                          " $p; sleep 3; cut -d' ' -f3 /proc/$p/stat > /tmp/state; "
                          "while kill -0 $p 2> /dev/null; do sleep 1; done");
}

class VmHeldStop : public testing::TestWithParam<const char*> {};

} // namespace

// SIGTSTP or SIGTTIN during a simulation: the program runs on with the clocks changed until they
// are back, then stops as the signal would have; fg brings it back.
TEST_P(VmHeldStop, WaitsUntilTheClocksAreBackThenStops) {
    const std::string signal = GetParam();
    const std::string after = std::string("echo state_during=$(cat /tmp/state) .\n./guest-clock check $A stopped_\n") +
                              WaitForGo + "fg\necho \"[exit $?]\"";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{JobControl + SignalAndLook(signal), "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Simulate(pc);
    // The simulation goes on past the signal: the DOS row crosses midnight.
    EXPECT_TRUE(pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::DosDate) == "2000"; }, 8s)) << pc.ScreenText();
    std::this_thread::sleep_for(3s);
    pc.Term().Keys({"M-r"});
    const std::string stopped = "[exit " + std::to_string(128 + (signal == "TSTP" ? 20 : 21)) + "]";
    ASSERT_TRUE(WaitForText(pc, stopped, 15'000)) << pc.ScreenText();
    ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.Values().count("stopped_chip_ms") != 0; }, 15s)) << pc.ScreenText();
    const auto v = pc.Values();
    std::printf("SIG%s, stopped after the restore: system clock %+.1f ms, chip %+.1f ms\n", signal.c_str(),
                Number(v, "stopped_system_ms"), Number(v, "stopped_chip_ms"));
    EXPECT_NE(Value(v, "state_during"), "T") << "stopped with the clocks changed";
    EXPECT_LT(std::fabs(Number(v, "stopped_system_ms")), 100.0) << pc.ScreenText();
    EXPECT_LT(std::fabs(Number(v, "stopped_chip_ms")), 1000.0) << pc.ScreenText();
    // Brought back with fg: the whole window again, and Alt+Q quits.
    Go(pc);
    ASSERT_TRUE(pc.Term().WaitFor([&] {
        const std::string text = pc.ScreenText();
        return text.find("Alt-S Simulate") != std::string::npos && text.find("stopped_") == std::string::npos;
    }, 15s)) << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmHeldStop, testing::Values("TSTP", "TTIN"),
                         [](const testing::TestParamInfo<const char*>& Param) { return std::string("Sig") + Param.param; });

namespace {
struct TContinuedCase {
    const char* Name;
    const char* Then;   // the shell's commands once the program runs on in the background
    bool Foreground;    // brought back to the terminal, where the keys end the simulation
};
void PrintTo(const TContinuedCase& c, std::ostream* os) { *os << c.Name; }
const TContinuedCase Continued[] = {
    {"ThenForeground", "fg\necho \"[exit $?]\"", true},
    {"ThenSigterm", "kill -TERM $p; while kill -0 $p 2> /dev/null; do usleep 100000; done; wait $p\necho \"[exit $?]\"",
     false},
};
class VmContinued : public testing::TestWithParam<TContinuedCase> {};
} // namespace

// SIGSTOP, then SIGCONT while the shell has the terminal: the program runs on in the background
// without touching the terminal, and then either takes it again whole with fg, or restores on
// SIGTERM as at any other time.
TEST_P(VmContinued, AfterAStopTheProgramRunsOnAndStillRestores) {
    const TContinuedCase& c = GetParam();
    const std::string after = std::string("p=$(pidof vantoro1-host); kill -CONT $p; sleep 3\n") +
                              "echo state_bg=$(cut -d' ' -f3 /proc/$p/stat) year_bg=$(date +%Y) "
                              "journal_bg=$([ -e /run/vantoro1-host.journal ] && echo yes || echo no) .\n" + WaitForGo +
                              c.Then;
    TVirtualPc pc("2026-03-14T15:09:26",
                  TGuestScript{JobControl + OnceSimulating("sleep 2; kill -STOP $(pidof vantoro1-host)"), "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Simulate(pc);
    ASSERT_TRUE(WaitForText(pc, "[exit 147]", 15'000)) << pc.ScreenText();
    ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.Values().count("journal_bg") != 0; }, 15s)) << pc.ScreenText();
    const auto v = pc.Values();
    EXPECT_NE(Value(v, "state_bg"), "T") << "stopped again in the background";
    EXPECT_TRUE(Value(v, "year_bg") == "1999" || Value(v, "year_bg") == "2000") << pc.ScreenText();
    EXPECT_EQ(Value(v, "journal_bg"), "yes");
    // Nothing drawn over the shell's lines meanwhile.
    std::this_thread::sleep_for(2s);
    EXPECT_NE(pc.ScreenText().find("journal_bg"), std::string::npos) << pc.ScreenText();
    Go(pc);
    if (c.Foreground) {
        ASSERT_TRUE(pc.Term().WaitFor([&] {
            const std::string text = pc.ScreenText();
            return text.find("Alt-S Simulate") != std::string::npos && text.find("state_bg") == std::string::npos;
        }, 15s)) << pc.ScreenText();
        pc.Term().Keys({"M-r"});
        EXPECT_TRUE(pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::DosDate) == "2026"; }, 5s)) << pc.ScreenText();
        pc.Term().Keys({"M-q"});
    }
    ExpectRealTimeBack(pc);
    PrintErrors(pc.Values(), c.Name);
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmContinued, testing::ValuesIn(Continued),
                         [](const testing::TestParamInfo<TContinuedCase>& Param) { return Param.param.Name; });

namespace {
struct TFormCase {
    const char* Name;
    const char* NewB;    // register B from the one found (b), as a shell expression
    const char* Found;   // the box, with %02X for B
};
void PrintTo(const TFormCase& c, std::ostream* os) { *os << c.Name; }
const TFormCase Forms[] = {
    {"Binary", "$(( 0x$b | 4 ))",
     "The clock chip counts in binary (register B %02Xh), which the RTC driver misreads: Simulate is refused."},
    {"TwelveHour", "$(( 0x$b & ~2 ))",
     "The clock chip keeps 12-hour time (register B %02Xh), which the RTC driver misreads: Simulate is refused."},
};
class VmChipForm : public testing::TestWithParam<TFormCase> {};
} // namespace

// Someone else left the chip in binary or 12-hour form, which the kernel's driver misreads and
// would set wrongly: a box at the start says what was found, Simulate is refused, no clock moves.
TEST_P(VmChipForm, TheDriverCannotServeIsNamedAtTheStartAndSimulateIsRefused) {
    const TFormCase& c = GetParam();
    const std::string before = std::string("b=$(./guest-clock getreg b | sed 's/reg=//')\n") +
                               "./guest-clock setreg b $(printf %X " + c.NewB + ")\n./guest-clock getreg b | sed 's/reg=/b_set=/'\n" +
                               "(while :; do [ -e /run/vantoro1-host.journal ] && touch /tmp/journal-seen; usleep 50000; done) &";
    const std::string after = "./guest-clock setreg b $b\necho journal_seen=$([ -e /tmp/journal-seen ] && echo yes || echo no)";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{before, "", after, true});
    ASSERT_TRUE(pc.Term().WaitFor([&] { return !BoxText(pc, "Error").empty(); }, std::chrono::milliseconds(BootMs))) << pc.ScreenText();
    const std::string atStart = BoxText(pc, "Error");
    std::printf("box at the start: %s\n", atStart.c_str());
    pc.Term().Keys({"Enter"});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, true);
    std::this_thread::sleep_for(1100ms);
    pc.Term().Keys({"M-s"});
    ASSERT_TRUE(pc.Term().WaitFor([&] { return !BoxText(pc, "Error").empty(); }, 5s)) << pc.ScreenText();
    EXPECT_EQ(BoxText(pc, "Error"), atStart);
    EXPECT_EQ(pc.ScreenText().find("Go on?"), std::string::npos) << pc.ScreenText();
    pc.Term().Keys({"Enter"});
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(Shown(pc, fld::DosDate, fld::DosTime).substr(0, 10), "2026-03-14") << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    const auto v = pc.Values();
    PrintErrors(v, c.Name);
    char expected[160];
    std::snprintf(expected, sizeof expected, c.Found, unsigned(std::stoul(Value(v, "b_set"), nullptr, 16)));
    EXPECT_EQ(atStart, expected);
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
    EXPECT_EQ(Value(v, "journal_seen"), "no");
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmChipForm, testing::ValuesIn(Forms),
                         [](const testing::TestParamInfo<TFormCase>& Param) { return Param.param.Name; });

// The kernel's 11-minute mode: once the system clock is marked synchronised (as a time daemon does),
// the kernel writes it into the chip within seconds and every 11 minutes after, which undoes a
// simulation of the chip alone. Marked unsynchronised (which stopping a daemon alone does not do),
// the clock is no longer reported synchronised, and the box no longer warns.
TEST(VmMisuse, TheKernelsElevenMinuteModeUndoesASimulationOfTheChipAlone) {
    const std::string daemon = OnceSimulating("sleep 1; ./guest-clock synced");
    const std::string after = "./guest-clock unsynced\n./vantoro1-host\necho \"[exit $?]\"";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{daemon, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, false);
    std::this_thread::sleep_for(1100ms);
    ASSERT_TRUE(SimulateConfirmed(pc)) << pc.ScreenText();
    ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::RtcDate) == "1999"; }, 5s)) << pc.ScreenText();
    const auto simulated = std::chrono::steady_clock::now();
    const bool undone = pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::RtcDate) == "2026"; }, 20s);
    std::printf("synchronised during the simulation: the kernel %s it (%.1f s)\n", undone ? "undid" : "did not undo",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - simulated).count());
    EXPECT_TRUE(undone) << pc.ScreenText();
    pc.Term().Keys({"M-r"});
    std::this_thread::sleep_for(1500ms);
    pc.Term().Keys({"M-q"});
    // The next start, the clock marked unsynchronised: no warning.
    ASSERT_TRUE(WaitForText(pc, "[exit 0]", 20'000)) << pc.ScreenText();
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, false);
    std::this_thread::sleep_for(1100ms);
    pc.Term().Keys({"M-s"});
    ASSERT_TRUE(WaitForText(pc, "Go on?")) << pc.ScreenText();
    EXPECT_EQ(BoxText(pc, "Confirm", 62, 8).find("time daemon"), std::string::npos) << pc.ScreenText();
    pc.Term().Type("n");
    ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.ScreenText().find("Go on?") == std::string::npos; }, 5s));
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    PrintErrors(pc.Values(), "after the two runs");
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
}
