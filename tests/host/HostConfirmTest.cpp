// The host's question before Simulate, on screens too small to show it: a yes that was never
// seen starts nothing, and one line for the exit says why.
#include "app/HostGuard.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FakeHostOs.h"
#include "app/ClockApp.h"
#include "tv/Event.h"
#include "tv/MemoryScreen.h"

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
