// vantoro1-host: the tool over this computer's own clock chip, RTC driver and system clock.

#include <cstdio>
#include <exception>
#include <optional>

#include "app/ClockApp.h"
#include "app/HelpLocation.h"
#include "app/MachineUpkeep.h"
#include "app/host/HostGuard.h"
#include "app/host/HostOptions.h"
#include "clockwin/session/ClockSession.h"
#include "machine/linux/ChipZone.h"
#include "machine/linux/HostMachine.h"
#include "machine/linux/InstanceLock.h"
#include "machine/linux/StandardDescriptors.h"
#include "machine/linux/os/HostAccess.h"
#include "machine/linux/os/LinuxOs.h"
#include "tv/term/TerminalScreen.h"

namespace {

// The one application object, in static storage, built once the terminal screen exists and
// destroyed before the screen is given back.
std::optional<app::TClockApp> ClockApp;

// The DOS second is the system clock's: it turns when the system clock's second does. The clocks
// are the host's own, so there is nothing to keep in step.
class TSystemClockSchedule : public app::TMachineUpkeep {
public:
    explicit TSystemClockSchedule(pc::host::THostOs& Os) : System(Os) {}
    int MsUntilNextDosSecond() override {
        const long ns = System.Realtime().tv_nsec;
        return int((pc::host::NsPerSecond - ns + 999'999) / 1'000'000);
    }

private:
    pc::host::THostOs& System;
};

// A restore that could not put a clock back is no orderly end; nor is a journal left behind.
constexpr int RestoreFailedStatus = 3;

} // namespace

int main(int argc, char** argv) {
    // Before anything is opened: no file of the program may land on a closed standard descriptor.
    if (!pc::host::FillStandardDescriptors()) return 1;
    // --help and --version answer before anything reaches for a clock or the terminal.
    if (const std::optional<std::string> answer = app::HostOptionAnswer(argc, argv)) {
        return std::printf("%s\n", answer->c_str()) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }
    pc::host::TLinuxOs os;
    pc::host::THostMachine machine(os);
    pc::host::TInstanceLock lock;
    // Every check that can refuse comes before anything that could change a clock.
    if (const std::string missing =
            pc::host::CheckHostAccess(os, machine, lock, "vantoro1-host", pc::host::TJournalFile::DefaultPath);
        !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    app::THostGuard guard(os, machine, pc::host::TJournalFile(), pc::host::TLinuxOs::ClockSynchronised);
    // The chip's registers as it was found, before a journal's restore may write it.
    machine.CheckControlRegisters();
    std::string odd;
    guard.SetChipZone(pc::host::ReadChipZone(odd));
    if (!odd.empty()) std::fprintf(stderr, "vantoro1-host: %s\n", odd.c_str());
    guard.RecoverLeftJournal();
    guard.CheckChipMode();

    TSystemClockSchedule schedule(os);
    int status = 0;
    try {
        tv::TTerminalScreen screen;
        struct TEnd {
            app::THostGuard& Guard;
            ~TEnd() {
                Guard.Detach();
                ClockApp.reset();
            }
        } const end{guard};
        ClockApp.emplace(screen, machine, &schedule, argc, argv);
        ClockApp->HelpFileRule = app::HostHelpFileName;
        ClockApp->Session().SetGuard(&guard);
        guard.Attach(*ClockApp);
        ClockApp->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantoro1-host: %s\n", e.what());
        status = 1;
    }
    for (const std::string& line : guard.Unshown()) std::fprintf(stderr, "vantoro1-host: %s\n", line.c_str());
    if (const std::string left = guard.RemovalFailure(); !left.empty()) {
        std::fprintf(stderr, "%s\n", left.c_str());
        status = pc::host::JournalLeftStatus;
    }
    if (!guard.RestoreFailure().empty()) {
        std::fprintf(stderr, "%s\n", guard.RestoreFailure().c_str());
        status = RestoreFailedStatus;
    }
    return status;
}
