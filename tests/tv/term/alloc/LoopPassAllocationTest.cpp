// Whole passes of the event loop on a real terminal (a pseudo-terminal): the idle refresh, the
// flush that hands the changed cells to curses and the terminal, the wait and a key. Every
// operator new in this program is counted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <unistd.h>

#include "AllocationCounter.h"
#include "app/ClockApp.h"
#include "app/MachineUpkeep.h"
#include "clockwin/ClockWindow.h"
#include "clockwin/session/ClockSession.h"
#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"
#include "tv/term/TerminalScreen.h"

namespace {

constexpr int64_t Second = pc::NsPerSecond;

// Always a millisecond away, so each pass waits in poll and then refreshes.
class TSoonSchedule : public app::TMachineUpkeep {
public:
    int MsUntilNextDosSecond() override { return 1; }
};

class LoopPassAllocation : public ::testing::Test {
protected:
    void SetUp() override {
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        ASSERT_EQ(openpty(&Master, &Slave, nullptr, nullptr, &ws), 0);
        fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
        setenv("TERM", "xterm-256color", 1);
    }
    void TearDown() override {
        close(Master);
        close(Slave);
    }

    // What the program wrote to the terminal since the last call.
    size_t Drain() {
        static char buf[65536];
        size_t total = 0;
        ssize_t n;
        while ((n = read(Master, buf, sizeof buf)) > 0) total += size_t(n);
        return total;
    }

    int Master = -1, Slave = -1;
};

TEST_F(LoopPassAllocation, RefreshFlushWaitAndKeyAllocateNothing) {
    pc::TManualClock clock;
    pc::TPcConfig config;
    config.Boot = {2026, 12, 22, 12, 0, 0};
    pc::TEmulatedPc machine(clock, config);
    TSoonSchedule schedule;
    tv::TTerminalScreen screen(Slave, Slave);
    const char* argv[] = {"vantoro1", nullptr};
    app::TClockApp app(screen, machine, &schedule, 1, argv);
    auto pass = [&] {
        tv::TEvent e;
        app.GetEvent(e);
        const uint16_t what = e.What;
        if (what != tv::evNothing) app.HandleEvent(e);
        return what;
    };
    // The first passes draw the whole screen and make the colour pairs.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(Second);
        pass();
    }
    Drain();

    uint64_t used = 0;
    size_t written = 0;
    int refreshes = 0;
    for (int i = 0; i < 12; ++i) {
        clock.Advance(Second);
        const uint16_t before = app.Session().LastDosSecond();
        const uint64_t count = AllocationCount();
        pass();
        used += AllocationCount() - count;
        refreshes += app.Session().LastDosSecond() != before;
        written += Drain();
    }
    EXPECT_EQ(used, 0u) << "allocations in 12 idle passes";
    EXPECT_EQ(refreshes, 12);
    // Each flush showed the previous pass's new seconds.
    EXPECT_GE(written, 11u * 2);

    // Keys that move the focus: decoded, handled, drawn and flushed.
    used = 0;
    int keys = 0;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(write(Master, "\t", 1), 1);
        const uint64_t count = AllocationCount();
        for (int tries = 0; tries < 50; ++tries)
            if (pass() == tv::evKeyDown) {
                ++keys;
                break;
            }
        used += AllocationCount() - count;
        Drain();
    }
    EXPECT_EQ(keys, 40);
    EXPECT_EQ(used, 0u) << "allocations in 40 key passes";
}

} // namespace
