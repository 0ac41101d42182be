// VANTORO1.EXE: the tool on DOS, over the PC it runs on: its DOS, its BIOS, its clock chip and,
// where one is loaded, its power driver.

#include <optional>
#include <string>
#include <vector>

#include "app/ClockApp.h"
#include "app/dos/CommandWords.h"
#include "app/dos/DosEmergency.h"
#include "app/dos/DosGuard.h"
#include "app/dos/DosUpkeep.h"
#include "clockwin/session/ClockSession.h"
#include "machine/dos/Dos32Platform.h"
#include "machine/dos/DosMachine.h"
#include "platform/dos32/Dos32.h"
#include "tv/dos/DosScreen.h"

namespace {
// The one application object, in static storage, built once the screen is the program's and
// destroyed before it is given back.
std::optional<app::TClockApp> ClockApp;
} // namespace

int main() {
    pc::dospc::TDos32Platform platform;
    pc::dospc::TDosMachine machine(platform);
    app::TDosUpkeep upkeep(machine);
    app::TDosGuard guard(machine, app::EmergencySlot());
    app::InstallEmergencyRestore();
    const std::vector<std::string> words = app::CommandWords(dos32::CommandTail());
    const std::vector<const char*> argv = app::ArgvOf("VANTORO1", words);
    {
        tv::TDosScreen screen;
        struct TEnd {
            ~TEnd() { ClockApp.reset(); }
        } const end;
        ClockApp.emplace(screen, machine, &upkeep, int(argv.size()) - 1, argv.data());
        ClockApp->Session().SetGuard(&guard);
        guard.Attach(ClockApp->Session());
        upkeep.Follow(&ClockApp->Session());
        ClockApp->Run();
    }
    return 0;
}
