// vantoro1-host on the clocks of a fresh virtual PC each: what the rows show, what a simulation and
// its restore do to the guest's real clocks, and what stops the program.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Vantoro1.h"
#include "VirtualPc.h"

using namespace std::chrono_literals;
using namespace vmtest;
namespace fld = e2e::fld;

#include "VmSteps.h"

using namespace vmsteps;

TEST(VmHost, RowsShowTheVirtualPcsMomentAndNoPowerDriver) {
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, true, false);
    ASSERT_TRUE(pc.WaitForField(fld::Year, fld::BiosDate, "2026", 5000)) << pc.ScreenText();
    const auto screen = pc.Term().Screen();
    for (const int row : {fld::DosDate, fld::RtcDate, fld::BiosDate}) {
        EXPECT_EQ(e2e::TVantoro1::FieldIn(screen, fld::Year, row), "2026") << row;
        EXPECT_EQ(e2e::TVantoro1::FieldIn(screen, fld::Month, row), "03") << row;
        EXPECT_EQ(e2e::TVantoro1::FieldIn(screen, fld::Day, row), "14") << row;
    }
    for (const int row : {fld::DosTime, fld::RtcTime, fld::BiosTime}) {
        EXPECT_EQ(e2e::TVantoro1::FieldIn(screen, fld::Hour, row), "15") << row;
        EXPECT_EQ(e2e::TVantoro1::FieldIn(screen, fld::Minute, row), "09") << row;
    }
    // The guest has no UTF-8 locale: the radio mark is drawn from the terminal's own set there.
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ(pc.Term().Text(e2e::TVantoro1::WinX + 52, e2e::TVantoro1::WinY + 12 + item, 1) != " ", item == 0)
            << "power item " << item;
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
}

namespace {

struct TRolloverCase {
    const char* Name;
    int Test;
    bool Y2k;
    const char* Eve;      // the rows at the start, with seconds out "3"
    const char* NewDay;   // every row after midnight
};
void PrintTo(const TRolloverCase& c, std::ostream* os) { *os << c.Name; }

// QEMU's chip writes the century byte itself at the year's turn: its row reads 2000 with and
// without the correction, where a plain MC146818 would read 1900.
const TRolloverCase Rollovers[] = {
    {"Y2kTurn_NoCorrection", 0, false, "1999-12-31 23:59:57", "2000-01-01 00:00:0"},
    {"Y2kTurn_Correction", 0, true, "1999-12-31 23:59:57", "2000-01-01 00:00:0"},
    {"LeapDay2000", 1, false, "2000-02-28 23:59:57", "2000-02-29 00:00:0"},
    {"Turn2000To2001", 2, false, "2000-12-31 23:59:57", "2001-01-01 00:00:0"},
    {"Turn2001To2002", 3, false, "2001-12-31 23:59:57", "2002-01-01 00:00:0"},
    {"Turn2002To2003", 4, false, "2002-12-31 23:59:57", "2003-01-01 00:00:0"},
    {"Turn2003To2004", 5, false, "2003-12-31 23:59:57", "2004-01-01 00:00:0"},
    {"LeapDay2004", 6, false, "2004-02-28 23:59:57", "2004-02-29 00:00:0"},
};

class VmRollover : public testing::TestWithParam<TRolloverCase> {};

} // namespace

TEST_P(VmRollover, EveryClockCrossesMidnightAndRestoreBringsTheRealTimeBack) {
    const TRolloverCase& c = GetParam();
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, c.Test, c.Y2k, true, true);
    ASSERT_TRUE(pc.WaitForField(fld::Year, fld::BiosDate, "2026", 5000)) << pc.ScreenText();
    std::this_thread::sleep_for(1100ms);  // the options reach the window at its next refresh
    ASSERT_TRUE(SimulateConfirmed(pc)) << pc.ScreenText();

    const std::string eve = c.Eve;
    EXPECT_TRUE(pc.Term().WaitFor([&] { return Shown(pc, fld::RtcDate, fld::RtcTime) == eve; }, 3s))
        << Shown(pc, fld::RtcDate, fld::RtcTime);
    const std::string newDay = c.NewDay;
    for (const auto& [date, time] : {std::pair{fld::RtcDate, fld::RtcTime}, std::pair{fld::BiosDate, fld::BiosTime},
                                     std::pair{fld::DosDate, fld::DosTime}})
        EXPECT_TRUE(pc.Term().WaitFor([&, date = date, time = time] {
            return Shown(pc, date, time).compare(0, newDay.size(), newDay) == 0;
        }, 8s)) << "row " << date << ": " << Shown(pc, date, time);

    pc.Term().Keys({"M-r"});
    for (const auto& [date, time] : {std::pair{fld::RtcDate, fld::RtcTime}, std::pair{fld::DosDate, fld::DosTime}})
        EXPECT_TRUE(pc.Term().WaitFor([&, date = date, time = time] {
            return Shown(pc, date, time).compare(0, 13, "2026-03-14 15") == 0;
        }, 5s)) << "row " << date << ": " << Shown(pc, date, time);
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmRollover, testing::ValuesIn(Rollovers),
                         [](const testing::TestParamInfo<TRolloverCase>& Param) { return Param.param.Name; });

TEST(VmHost, QuitDuringASimulationPutsTheRealTimeBack) {
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, true);
    std::this_thread::sleep_for(1100ms);
    ASSERT_TRUE(SimulateConfirmed(pc)) << pc.ScreenText();
    ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::DosDate) == "1999"; }, 3s)) << pc.ScreenText();
    std::this_thread::sleep_for(2s);
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
}

namespace {
// In the guest, once the journal shows that a simulation runs: a signal to the program.
std::string SignalOnceSimulating(const char* Signal) {
    return std::string("(while [ ! -e ") + Journal + " ]; do usleep 100000; done; sleep 2; kill -" + Signal +
           " $(pidof vantoro1-host)) &";
}
} // namespace

namespace {
// The termination requests that end the program as a quit does.
const char* const QuitSignals[] = {"TERM", "INT", "HUP"};
class VmQuitSignal : public testing::TestWithParam<const char*> {};
} // namespace

TEST_P(VmQuitSignal, DuringASimulationPutsTheRealTimeBack) {
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{SignalOnceSimulating(GetParam()), "", "", true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, true);
    std::this_thread::sleep_for(1100ms);
    ASSERT_TRUE(SimulateConfirmed(pc)) << pc.ScreenText();
    // The system clock has moved before the signal comes, two seconds into the simulation.
    EXPECT_TRUE(pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::DosDate) == "1999"; }, 2s)) << pc.ScreenText();
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0) << pc.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmQuitSignal, testing::ValuesIn(QuitSignals),
                         [](const testing::TestParamInfo<const char*>& Param) { return std::string("Sig") + Param.param; });

TEST(VmHost, SigkillDuringASimulationTheNextStartRestoresFromTheJournal) {
    const std::string after = "stty sane; printf '\\033[?1049l'; echo after_kill_year=$(date +%Y) journal_left=$([ -e " +
                              std::string(Journal) + " ] && echo yes || echo no)\n./vantoro1-host\necho \"[exit $?]\"";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{SignalOnceSimulating("KILL"), "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, true);
    std::this_thread::sleep_for(1100ms);
    ASSERT_TRUE(SimulateConfirmed(pc)) << pc.ScreenText();
    ASSERT_TRUE(WaitForText(pc, "A run ended during a simulation", 30'000)) << pc.ScreenText();
    // The real time is back before the window shows anything.
    EXPECT_TRUE(pc.Term().WaitFor([&] { return pc.Field(fld::Year, fld::DosDate) == "2026"; }, 3s)) << pc.ScreenText();
    pc.Term().Keys({"Enter"});
    ASSERT_TRUE(pc.Term().WaitFor([&] { return !pc.Term().WaitForText("A run ended", 0ms); }, 3s));
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    const auto v = pc.Values();
    EXPECT_EQ(Value(v, "after_kill_year"), "1999") << pc.ScreenText();
    EXPECT_EQ(Value(v, "journal_left"), "yes") << pc.ScreenText();
}

TEST(VmHost, ConfirmationAnsweredOtherwiseThanYesChangesNoClock) {
    const std::string watch = std::string("(while :; do [ -e ") + Journal + " ] && touch /tmp/journal-seen; usleep 50000; done) &";
    const std::string after = "echo journal_seen=$([ -e /tmp/journal-seen ] && echo yes || echo no)";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{watch, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, true, true);
    std::this_thread::sleep_for(1100ms);
    for (const char* answer : {"Enter", "Escape", "n"}) {
        pc.Term().Keys({"M-s"});
        ASSERT_TRUE(WaitForText(pc, "Go on?")) << answer << "\n" << pc.ScreenText();
        EXPECT_NE(pc.ScreenText().find("the clock chip and the system clock"), std::string::npos) << pc.ScreenText();
        EXPECT_EQ(pc.ScreenText().find("time daemon"), std::string::npos) << "no daemon runs here";
        if (answer[1] == '\0') pc.Term().Type(answer);
        else pc.Term().Keys({answer});
        ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.ScreenText().find("Go on?") == std::string::npos; }, 5s)) << answer;
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(Shown(pc, fld::RtcDate, fld::RtcTime).substr(0, 10), "2026-03-14") << answer;
        EXPECT_EQ(Shown(pc, fld::DosDate, fld::DosTime).substr(0, 10), "2026-03-14") << answer;
        EXPECT_NE(pc.Term().Text(e2e::TVantoro1::WinX + 32, e2e::TVantoro1::WinY + 12, 16).find("Simulate"),
                  std::string::npos) << answer;
    }
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    const auto v = pc.Values();
    EXPECT_EQ(Value(v, "journal_seen"), "no");
}

TEST(VmHost, ConfirmationWarnsOfATimeDaemonWhenTheClockIsSynchronised) {
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{"./guest-clock synced", "", "", true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, false);
    std::this_thread::sleep_for(1100ms);
    pc.Term().Keys({"M-s"});
    ASSERT_TRUE(WaitForText(pc, "Go on?")) << pc.ScreenText();
    const std::string box = pc.ScreenText();
    EXPECT_NE(box.find("time daemon"), std::string::npos) << box;
    EXPECT_NE(box.find("the clock chip of this"), std::string::npos) << box;  // without "Change DOS date"
    EXPECT_NE(box.find("1999-12-31 23:59:57"), std::string::npos) << box;
    EXPECT_NE(box.find("until Restore"), std::string::npos) << box;
    pc.Term().Type("n");
    ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.ScreenText().find("Go on?") == std::string::npos; }, 5s));
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
}

namespace {
struct TRefusalCase {
    const char* Name;
    const char* Run;       // the guest's commands that start the program
    const char* Line;      // what its one line says
};
void PrintTo(const TRefusalCase& c, std::ostream* os) { *os << c.Name; }
const TRefusalCase Refusals[] = {
    {"NotRoot", "su -s /bin/sh -c ./vantoro1-host nobody", "needs root"},
    {"RootWithoutSysTime", "./guest-clock without 25 ./vantoro1-host", "runs as root but without CAP_SYS_TIME"},
    {"NoRtcDevice", "mv /dev/rtc0 /dev/hidden-rtc0; ./vantoro1-host; s=$?; mv /dev/hidden-rtc0 /dev/rtc0; (exit $s)",
     "no RTC device"},
    // Another program holds the device for longer than the start waits.
    {"BusyRtcDevice", "(exec 3< /dev/rtc0; sleep 6) & sleep 1; ./vantoro1-host; s=$?; wait; (exit $s)", "stayed busy"},
};
class VmRefusal : public testing::TestWithParam<TRefusalCase> {};
} // namespace

TEST_P(VmRefusal, OneLineAndStatusOneBeforeTheTerminalIsTaken) {
    const TRefusalCase& c = GetParam();
    const std::string run = std::string("echo '[run]'\n{ ") + c.Run + "; } 2> /tmp/err\necho \"[exit $?]\"\n" +
                            "echo lines=$(wc -l < /tmp/err)\ncat /tmp/err";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{run, "", "", false});
    ASSERT_TRUE(pc.WaitForEnd(BootMs)) << pc.ScreenText();
    EXPECT_EQ(pc.ExitStatus(), 1) << pc.ScreenText();
    EXPECT_NE(pc.ScreenText().find(c.Line), std::string::npos) << pc.ScreenText();
    const auto v = pc.Values();
    EXPECT_EQ(Value(v, "lines"), "1") << pc.ScreenText();
    EXPECT_LT(std::fabs(Number(v, "system_ms")), 100.0) << pc.ScreenText();
    EXPECT_EQ(Value(v, "journal"), "none");
}

INSTANTIATE_TEST_SUITE_P(Qemu, VmRefusal, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<TRefusalCase>& Param) { return Param.param.Name; });

TEST(VmHost, AHwclockReadThroughThePortsCountsInCmosReadingsThroughTheDeviceItFindsItBusy) {
    // Six seconds after the program starts, hwclock asks the RTC device, which the program holds;
    // then util-linux's hwclock reads the chip's ports itself.
    const std::string readers = "(sleep 6; hwclock -r > /tmp/hw_dev 2>&1; echo $? > /tmp/hw_dev_status; "
                                "./hwclock --directisa -r > /dev/null 2>&1; echo $? > /tmp/hw_isa_status) &";
    const std::string after = "wait; echo hwclock_dev_status=$(cat /tmp/hw_dev_status) hwclock_isa_status=$(cat /tmp/hw_isa_status)"
                              " dev_busy=$(grep -c -i busy /tmp/hw_dev)";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{readers, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(pc.Field(22, 15), "00") << "nothing else has read the chip yet";
    EXPECT_TRUE(pc.Term().WaitFor([&] { return pc.Field(22, 15) == "01"; }, 15s)) << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    const auto v = pc.Values();
    EXPECT_NE(Value(v, "hwclock_dev_status"), "0") << pc.ScreenText();
    EXPECT_EQ(Value(v, "dev_busy"), "1") << pc.ScreenText();
    EXPECT_EQ(Value(v, "hwclock_isa_status"), "0") << pc.ScreenText();
}

TEST(VmHost, ARestoreTimeTheDriverRefusesIsShownKeepsTheJournalAndEndsWithStatusThree) {
    // The chip runs 130 years ahead, at the last second the driver takes (2155-12-31 23:59:59):
    // the restore, some seconds later, gives it a time in 2156, which the driver refuses.
    const std::string chip = "./guest-clock setchip 2155-12-31T23:59:55";
    const std::string after = std::string("echo journal_after_refusal=$([ -e ") + Journal +
                              " ] && echo kept || echo none) first_lines=$(wc -l < /tmp/err1)\ncat /tmp/err1\n"
                              "./vantoro1-host 2> /tmp/err2\necho \"[exit $?]\"\n"
                              "echo second_lines=$(wc -l < /tmp/err2)\ncat /tmp/err2";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{chip, "2> /tmp/err1", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, true);
    std::this_thread::sleep_for(1100ms);
    ASSERT_TRUE(SimulateConfirmed(pc)) << pc.ScreenText();
    ASSERT_TRUE(pc.Term().WaitFor([&] { return Shown(pc, fld::DosDate, fld::DosTime).substr(0, 10) == "2000-01-01"; }, 8s))
        << pc.ScreenText();
    pc.Term().Keys({"M-r"});
    std::vector<std::string> boxes;
    for (int box = 0; box < 4; ++box) {
        ASSERT_TRUE(pc.Term().WaitFor([&] { return !BoxText(pc, "Error").empty(); }, 5s)) << pc.ScreenText();
        const std::string text = BoxText(pc, "Error");
        if (boxes.empty() || boxes.back() != text) {
            boxes.push_back(text);
            std::printf("box: %s\n", text.c_str());
        }
        pc.Term().Keys({"Enter"});
        if (text.find("is kept") != std::string::npos) break;
        std::this_thread::sleep_for(700ms);
    }
    // The window's own sets went through; the exact one from the journal did not.
    const std::vector<std::string> expected = {
        "The restore could not set the clock chip: RTC_SET_TIME: Invalid argument.",
        "The journal /run/vantoro1-host.journal is kept: the next start tries again."};
    EXPECT_EQ(boxes, expected);
    ASSERT_TRUE(pc.Term().WaitFor([&] { return BoxText(pc, "Error").empty(); }, 5s)) << pc.ScreenText();
    EXPECT_EQ(pc.ScreenText().find("put back"), std::string::npos) << pc.ScreenText();
    EXPECT_EQ(Shown(pc, fld::DosDate, fld::DosTime).substr(0, 13), "2026-03-14 15") << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.ScreenText().find("Alt-S Simulate") == std::string::npos; }, 10s));

    // The next start finds the journal, whose time the chip refuses again: a journal it can never
    // take is removed, with one line, and the program goes on.
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    EXPECT_EQ(pc.ScreenText().find("A run ended"), std::string::npos) << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ASSERT_TRUE(pc.WaitForEnd(RunEndMs)) << pc.ScreenText();
    const auto v = pc.Values();
    std::printf("after the runs: system clock %+.1f ms, chip %+.1f ms from the true time\n", Number(v, "system_ms"),
                Number(v, "chip_ms"));
    const std::string text = pc.ScreenText();
    EXPECT_NE(text.find("[exit 3]"), std::string::npos) << text;
    EXPECT_EQ(Value(v, "journal_after_refusal"), "kept") << text;
    EXPECT_EQ(Value(v, "first_lines"), "1") << text;
    EXPECT_TRUE(ShowsLine(pc, "vantoro1-host: the restore could not put back the clock chip (RTC_SET_TIME: Invalid "
                              "argument); the journal /run/vantoro1-host.journal is kept for the next start"))
        << text;
    EXPECT_EQ(Value(v, "second_lines"), "1") << text;
    EXPECT_TRUE(ShowsLine(pc, "vantoro1-host: removed the journal /run/vantoro1-host.journal: the clock chip "
                              "(RTC_SET_TIME: Invalid argument) refused its real time as a value; the system clock "
                              "took it, the clock chip was left as it was"))
        << text;
    EXPECT_EQ(pc.ExitStatus(), 0) << text;
    EXPECT_EQ(Value(v, "journal"), "none") << text;
    EXPECT_LT(std::fabs(Number(v, "system_ms")), 100.0) << text;
}

TEST(VmHost, AJournalOfAnotherBootIsRemovedWithOneLineAndChangesNoClock) {
    // A journal as the program writes it, from a boot that is not this one, with a real time of
    // 2000: put back, it would move the clocks by years.
    const std::string journal = std::string("cat > ") + Journal + " <<'EOF'\nvantoro1-host journal 1\n"
                                "boot_id 00000000-0000-4000-8000-000000000000\n"
                                "real_minus_boottime_ns 946684800000000000\nchip_minus_local_s 0\nEOF\nchmod 600 " + Journal;
    const std::string after = "echo err_lines=$(wc -l < /tmp/err)\ncat /tmp/err";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{journal, "2> /tmp/err", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(pc.ScreenText().find("A run ended"), std::string::npos) << pc.ScreenText();
    EXPECT_EQ(Shown(pc, fld::DosDate, fld::DosTime).substr(0, 13), "2026-03-14 15") << pc.ScreenText();
    EXPECT_EQ(Shown(pc, fld::RtcDate, fld::RtcTime).substr(0, 13), "2026-03-14 15") << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
    EXPECT_EQ(Value(pc.Values(), "err_lines"), "1") << pc.ScreenText();
    EXPECT_NE(pc.ScreenText().find("vantoro1-host: removed the journal /run/vantoro1-host.journal of an earlier boot"),
              std::string::npos) << pc.ScreenText();
}

TEST(VmHost, F1OpensTheHelpIndex) {
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    pc.Term().Keys({"F1"});
    EXPECT_TRUE(WaitForText(pc, "VANTORO1 HELP")) << pc.ScreenText();
    EXPECT_TRUE(BoxText(pc, "Error").empty()) << BoxText(pc, "Error");
    pc.Term().Keys({"Escape"});
    EXPECT_TRUE(pc.Term().WaitFor([&] { return pc.ScreenText().find("VANTORO1 HELP") == std::string::npos; }, 5s))
        << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
}

// Run as root, the program never reads a help file from the current folder: a damaged one there
// changes nothing, the one beside the program (reached through a link) opens.
TEST(VmHost, F1TakesTheHelpBesideTheProgramNotTheCurrentFolders) {
    const std::string before = "mkdir -p /tmp/w && printf 'not a help file' > /tmp/w/vtrhelp.hlp && "
                               "ln -s /test/vantoro1-host /tmp/w/vantoro1-host && cd /tmp/w";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{before, "", "cd /test", true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    pc.Term().Keys({"F1"});
    EXPECT_TRUE(WaitForText(pc, "VANTORO1 HELP")) << pc.ScreenText();
    EXPECT_EQ(pc.ScreenText().find("No help available"), std::string::npos) << pc.ScreenText();
    pc.Term().Keys({"Escape", "M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
}

// Sizes no terminal has, set on the guest's console itself: at the start, and during a simulation
// (once the journal shows it runs). The program goes on, and the restore puts the real time back.
TEST(VmHost, HugeTerminalSizesAtTheStartAndDuringASimulation) {
    const std::string sizes = std::string("t=$(tty); stty -F $t rows 65535 cols 65535; (sleep 6; stty -F $t rows 25 cols 80; "
                                          "while [ ! -e ") + Journal + " ]; do usleep 50000; done; sleep 1; "
                              "for s in '65535 65535' '80 65535' '80 40000' '65535 80'; do set -- $s; "
                              "stty -F $t rows $1 cols $2; sleep 1; done; stty -F $t rows 25 cols 80; "
                              "touch /tmp/sizes-done) &";
    const std::string after = "echo sizes_done=$([ -e /tmp/sizes-done ] && echo yes || echo no)";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{sizes, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    EXPECT_EQ(pc.ScreenText().find("cannot start"), std::string::npos) << pc.ScreenText();
    // Back at 80x25 after the huge start: the window is where it belongs.
    ASSERT_TRUE(pc.WaitForField(fld::Year, fld::RtcDate, "2026", 20'000)) << pc.ScreenText();
    Choose(pc, 0, false, false, true);
    std::this_thread::sleep_for(1100ms);
    ASSERT_TRUE(SimulateConfirmed(pc)) << pc.ScreenText();
    // The sizes take about five seconds; then 80x25 again, the simulation still running.
    std::this_thread::sleep_for(8s);
    EXPECT_TRUE(pc.Term().WaitFor([&] {
        const std::string y = pc.Field(fld::Year, fld::RtcDate);
        return y == "1999" || y == "2000";
    }, 5s)) << pc.ScreenText();
    pc.Term().Keys({"M-r"});
    EXPECT_TRUE(pc.WaitForField(fld::Year, fld::RtcDate, "2026", 5000)) << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
    EXPECT_EQ(Value(pc.Values(), "sizes_done"), "yes");
}

// A console of 3x10 cannot show the 62x12 confirmation: Alt+S and Y change no clock, and at the
// exit one line says why.
TEST(VmHost, AConfirmationTooBigForTheTerminalAnswersNo) {
    const std::string small = "t=$(tty); (while ! pidof vantoro1-host >/dev/null; do usleep 100000; done; sleep 8; "
                              "stty -F $t rows 10 cols 3; sleep 6; stty -F $t rows 25 cols 80) &";
    const std::string watch = std::string("(while :; do [ -e ") + Journal + " ] && touch /tmp/journal-seen; usleep 50000; done) &";
    const std::string after = "echo journal_seen=$([ -e /tmp/journal-seen ] && echo yes || echo no)";
    TVirtualPc pc("2026-03-14T15:09:26", TGuestScript{small + "\n" + watch, "", after, true});
    ASSERT_TRUE(Started(pc)) << pc.ScreenText();
    Choose(pc, 0, false, false, true);
    // The console shrinks: the status line goes from the pane.
    ASSERT_TRUE(pc.Term().WaitFor([&] { return pc.ScreenText().find("Alt-S Simulate") == std::string::npos; }, 20s))
        << pc.ScreenText();
    std::this_thread::sleep_for(500ms);
    pc.Term().Keys({"M-s"});
    std::this_thread::sleep_for(500ms);
    pc.Term().Type("y");
    ASSERT_TRUE(Started(pc)) << "80x25 again\n" << pc.ScreenText();
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(Shown(pc, fld::RtcDate, fld::RtcTime).substr(0, 10), "2026-03-14") << pc.ScreenText();
    EXPECT_EQ(Shown(pc, fld::DosDate, fld::DosTime).substr(0, 10), "2026-03-14") << pc.ScreenText();
    pc.Term().Keys({"M-q"});
    ExpectRealTimeBack(pc);
    EXPECT_EQ(pc.ExitStatus(), 0);
    EXPECT_EQ(Value(pc.Values(), "journal_seen"), "no");
    // The console wraps the line at 80 columns.
    EXPECT_NE(pc.ScreenText().find("vantoro1-host: Simulate changed no clock: the box \"Confirm\" (62x12) could not be"),
              std::string::npos) << pc.ScreenText();
}
