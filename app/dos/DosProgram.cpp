#include "app/dos/DosProgram.h"

#include <optional>

#include "app/ClockApp.h"
#include "app/dos/CommandWords.h"
#include "app/dos/DosEmergency.h"
#include "app/dos/DosUpkeep.h"
#include "clockwin/session/ClockSession.h"
#include "machine/dos/Dos32Platform.h"
#include "machine/dos/DosMachine.h"
#include "platform/dos32/Dos32.h"
#include "tv/dos/DosScreen.h"

namespace app {

namespace {
// The one application object, in static storage, built once the screen is the program's and
// destroyed before it is given back.
std::optional<TClockApp> ClockApp;
} // namespace

int RunDosProgram(TMakeGuard MakeGuard) {
    pc::dospc::TDos32Platform platform;
    pc::dospc::TDosMachine machine(platform);
    TDosUpkeep upkeep(machine);
    const std::vector<std::string> words = CommandWords(dos32::CommandTail());
    const std::vector<const char*> argv = ArgvOf("VANTORO1", words);
    const std::unique_ptr<TDosGuard> guard = MakeGuard(machine, words);
    InstallEmergencyRestore();
    {
        tv::TDosScreen screen;
        struct TEnd {
            ~TEnd() { ClockApp.reset(); }
        } const end;
        ClockApp.emplace(screen, machine, &upkeep, int(argv.size()) - 1, argv.data());
        ClockApp->Session().SetGuard(guard.get());
        guard->Attach(ClockApp->Session());
        upkeep.Follow(&ClockApp->Session());
        ClockApp->Run();
    }
    return 0;
}

} // namespace app
