// The host's question before Simulate, on screens too small to show it: a yes that was never
// seen starts nothing, and one line for the exit says why.
#include "app/host/HostGuard.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FakeHostOs.h"
#include "TempDir.h"
#include "app/ClockApp.h"
#include "tv/core/Event.h"
#include "tv/memory/MemoryScreen.h"

using namespace pc::host;
using app::THostGuard;
using hosttest::TFakeHostOs;
using hosttest::UtcNs;

namespace {

struct TConfirmCase {
    const char* Name;
    int Cols, Rows;
    tv::TPoint ResizeTo;   // before the key, while the box is open; 0x0: none
    bool Starts;
};
void PrintTo(const TConfirmCase& c, std::ostream* os) { *os << c.Name; }

const TConfirmCase ConfirmCases[] = {
    {"80x25", 80, 25, {0, 0}, true},
    {"3x10", 3, 10, {0, 0}, false},
    {"40x25", 40, 25, {0, 0}, false},
    {"shrinks to 3x10 while open", 80, 25, {3, 10}, false},
};

class HostConfirm : public testing::TestWithParam<TConfirmCase> {};

TEST_P(HostConfirm, AYesTheBoxCouldNotShowStartsNothing) {
    const TConfirmCase& c = GetParam();
    char templ[] = "/tmp/vtr-confirm-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const std::string dir = templ;
    TFakeHostOs os;
    os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    os.Rtc = pc::TCivilTime{2026, 12, 24, 10, 0, 0};
    THostMachine machine(os);
    ASSERT_EQ(machine.OpenPorts(), 0);
    THostGuard guard(os, machine, TJournalFile(dir + "/journal"), nullptr, [&](int64_t ns) { os.Pass(ns); });
    tv::TMemoryScreen screen(c.Cols, c.Rows);
    const char* argv[] = {"vantoro1-host", nullptr};
    app::TClockApp program(screen, machine, nullptr, 1, argv);
    guard.Attach(program);

    if (c.ResizeTo.X != 0) screen.PushResize(c.ResizeTo.X, c.ResizeTo.Y);
    screen.PushKey(tv::KeyCodeOf('y'));
    screen.PushKey(tv::kbEsc);   // a box left open ends here, as No
    const services::TDateRec date{1999, 12, 31};
    const services::TTimeRec time{23, 59, 50, 0};
    EXPECT_EQ(guard.MayStart(date, time, true), c.Starts);
    EXPECT_EQ(access((dir + "/journal").c_str(), F_OK) == 0, c.Starts);
    EXPECT_EQ(os.RtcSets + os.RealtimeSets, 0);
    if (c.Starts) {
        EXPECT_TRUE(guard.Unshown().empty());
    } else {
        ASSERT_EQ(guard.Unshown().size(), 1u);
        EXPECT_NE(guard.Unshown()[0].find("could not be shown whole"), std::string::npos) << guard.Unshown()[0];
        // Asked again, it is refused again, still with one line.
        screen.PushKey(tv::KeyCodeOf('y'));
        screen.PushKey(tv::kbEsc);
        EXPECT_FALSE(guard.MayStart(date, time, true));
        EXPECT_EQ(guard.Unshown().size(), 1u);
    }
    guard.Detach();
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, HostConfirm, testing::ValuesIn(ConfirmCases),
                         [](const testing::TestParamInfo<TConfirmCase>& i) {
                             std::string n;
                             for (const char* p = i.param.Name; *p; ++p) n += std::isalnum(uint8_t(*p)) ? *p : '_';
                             return n;
                         });

} // namespace

namespace {

// The screen as it stood at the first wait for input: the box that waits for its answer.
struct TFirstWaitScreen : tv::TMemoryScreen {
    using tv::TMemoryScreen::TMemoryScreen;
    std::string Seen;
    tv::TWaitResult WaitEvent(tv::TEvent& Ev, int TimeoutMs) override {
        if (Seen.empty())
            for (int y = 0; y < Size().Y; ++y) Seen += Text(0, y, Size().X) + "\n";
        return tv::TMemoryScreen::WaitEvent(Ev, TimeoutMs);
    }
};

struct THost {
    hosttest::TTempDir Temp{"vtr-confirm"};
    std::string Dir = Temp.Name();
    TFakeHostOs Os;
    THostMachine Machine{Os};
    THost() {
        Os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
        Os.Rtc = pc::TCivilTime{2026, 12, 24, 10, 0, 0};
        Machine.OpenPorts();
    }
    bool JournalThere() const { return access((Dir + "/journal").c_str(), F_OK) == 0; }
};

// Words of the screen without the blanks and the frame's letters between them, to find a sentence
// the box wrapped.
std::string Words(const std::string& Screen, int Left, int Width) {
    std::string out;
    size_t at = 0;
    while (at < Screen.size()) {
        const size_t end = Screen.find('\n', at);
        const std::string row = Screen.substr(at, end - at);
        at = end + 1;
        if (int(row.size()) > Left) out += row.substr(size_t(Left), size_t(Width)) + " ";
    }
    std::string squeezed;
    for (char c : out)
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
    return squeezed;
}

} // namespace

// The kernel writes a synchronised system clock into the chip: a simulation of the chip alone is
// told that it will be undone; one that sets the system clock ends the synchronised state.
TEST(HostConfirmText, ASynchronisedClockWarnsOfTheKernelsWriteIntoTheChip) {
    for (const bool withDos : {false, true}) {
        THost host;
        THostGuard guard(host.Os, host.Machine, TJournalFile(host.Dir + "/journal"), [] { return true; },
                         [&](int64_t ns) { host.Os.Pass(ns); });
        TFirstWaitScreen screen(80, 25);
        const char* argv[] = {"vantoro1-host", nullptr};
        app::TClockApp program(screen, host.Machine, nullptr, 1, argv);
        guard.Attach(program);
        screen.PushKey(tv::KeyCodeOf('n'));
        EXPECT_FALSE(guard.MayStart(services::TDateRec{1999, 12, 31}, services::TTimeRec{23, 59, 50, 0}, withDos));
        const std::string words = Words(screen.Seen, 12, 56);
        EXPECT_NE(words.find("A time daemon keeps the system clock synchronised and may fight the change."),
                  std::string::npos)
            << screen.Seen;
        EXPECT_EQ(words.find("While it is, the kernel writes the system time into the clock chip every 11 minutes, and "
                             "so will undo the simulation. Go on?") != std::string::npos,
                  !withDos)
            << screen.Seen;
        guard.Detach();
    }
}

// The driver would set a chip in binary form wrongly: a box says so, nothing is asked and no clock
// moves, however the question would have been answered.
TEST(HostConfirmText, AChipTheDriverCannotServeIsRefusedBeforeAnythingIsAsked) {
    THost host;
    host.Os.Cmos[pc::cmos::RegB] = 0x06;
    THostGuard guard(host.Os, host.Machine, TJournalFile(host.Dir + "/journal"), nullptr, [&](int64_t ns) { host.Os.Pass(ns); });
    TFirstWaitScreen screen(80, 25);
    const char* argv[] = {"vantoro1-host", nullptr};
    app::TClockApp program(screen, host.Machine, nullptr, 1, argv);
    guard.Attach(program);
    screen.PushKey(tv::kbEnter);
    screen.PushKey(tv::KeyCodeOf('y'));
    screen.PushKey(tv::kbEsc);
    EXPECT_FALSE(guard.MayStart(services::TDateRec{1999, 12, 31}, services::TTimeRec{23, 59, 50, 0}, true));
    EXPECT_NE(Words(screen.Seen, 23, 35).find("counts in binary (register B 06h), which the RTC driver misreads"),
              std::string::npos)
        << screen.Seen;
    EXPECT_EQ(screen.Seen.find("Go on?"), std::string::npos) << screen.Seen;
    EXPECT_FALSE(host.JournalThere());
    EXPECT_EQ(host.Os.RtcSets + host.Os.RealtimeSets, 0);
    guard.Detach();
}
