// vantoro1: the DOS, CMOS and BIOS clocks of a PC side by side, rolled over the year-2000 turns.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/ClockApp.h"
#include "app/emulated/BootNotice.h"
#include "app/emulated/EmulatedPcUpkeep.h"
#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"
#include "tv/term/TerminalScreen.h"

namespace {
// The one application object, in static storage. It is built once the terminal screen exists and
// destroyed before the screen is given back.
std::optional<app::TClockApp> ClockApp;
}

int main(int argc, char** argv) {
    pc::TSystemClock clock;
    const pc::TLocalInstant now = pc::SystemLocalNow();
    const pc::TPcConfig config = pc::BootConfigAt(now);
    pc::TEmulatedPc machine(clock, config);
    app::TEmulatedPcUpkeep upkeep(machine, clock, config, pc::SystemLocalNs);
    // Said once the screen is given back, where it stays readable.
    const std::string notice = app::ClampedBootNotice(now, config);
    int status = 0;
    try {
        // Refuses, with a message, when standard input and output are not a terminal.
        tv::TTerminalScreen screen;
        struct TEnd {
            ~TEnd() { ClockApp.reset(); }
        } const end;
        ClockApp.emplace(screen, machine, &upkeep, argc, argv);
        ClockApp->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantoro1: %s\n", e.what());
        status = 1;
    }
    if (!notice.empty()) std::fprintf(stderr, "%s\n", notice.c_str());
    return status;
}
