// vantoro1: the DOS, CMOS and BIOS clocks of a PC side by side, rolled over the year-2000 turns.

#include <cstdio>
#include <exception>
#include <optional>

#include "app/ClockApp.h"
#include "app/HostBoot.h"
#include "app/WakeSchedule.h"
#include "pc/EmulatedPc.h"
#include "pc/TimeSource.h"
#include "tv/term/TerminalScreen.h"

namespace {
// The one application object, in static storage. It is built once the terminal screen exists and
// destroyed before the screen is given back.
std::optional<app::TClockApp> ClockApp;
}

int main(int argc, char** argv) {
    pc::THostClock clock;
    pc::TEmulatedPc machine(clock, app::HostBootConfig());
    app::TEmulatedPcSchedule schedule(machine, clock);
    try {
        // Refuses, with a message, when standard input and output are not a terminal.
        tv::TTerminalScreen screen;
        struct TEnd {
            ~TEnd() { ClockApp.reset(); }
        } const end;
        ClockApp.emplace(screen, machine, &schedule, argc, argv);
        ClockApp->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantoro1: %s\n", e.what());
        return 1;
    }
    return 0;
}
