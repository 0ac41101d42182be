// vantoro1: the DOS, CMOS and BIOS clocks of a PC side by side, rolled over the year-2000 turns.

#include <cstdio>
#include <exception>
#include <new>
#include <unistd.h>

#include "app/ClockApp.h"
#include "app/HostBoot.h"
#include "app/WakeSchedule.h"
#include "pc/EmulatedPc.h"
#include "pc/TimeSource.h"
#include "tv/term/TerminalScreen.h"

namespace {
// The one application object lives in static storage, built in place and destroyed without
// freeing it.
alignas(TClockApp) unsigned char AppStorage[sizeof(TClockApp)];
}

int main(int argc, char** argv) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "vantoro1: standard input and output must be a terminal\n");
        return 1;
    }
    pc::THostClock clock;
    pc::TEmulatedPc machine(clock, HostBootConfig());
    TEmulatedPcSchedule schedule(machine, clock);
    try {
        tv::TTerminalScreen screen;
        auto* app = new (AppStorage) TClockApp(screen, machine, &schedule, argc, argv);
        app->Run();
        app->~TClockApp();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantoro1: %s\n", e.what());
        return 1;
    }
    return 0;
}
