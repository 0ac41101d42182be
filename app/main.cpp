// vantoro1: the DOS, CMOS and BIOS clocks of a PC side by side, rolled over the year-2000 turns.

#include <cstdio>
#include <exception>
#include <new>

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
    pc::THostClock clock;
    pc::TEmulatedPc machine(clock, HostBootConfig());
    TEmulatedPcSchedule schedule(machine, clock);
    try {
        // Refuses, with a message, when standard input and output are not a terminal.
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
