#pragma once
// The application: one clock window on the desktop, four hot keys, help on F1.

#include <cstdint>
#include <memory>
#include <string>

#include "tv/core/Program.h"

namespace pc { class TMachine; }
namespace clockwin { class TClockWindow; }
namespace session { class TClockSession; }

namespace app {

class TMachineUpkeep;

class TClockApp : public tv::TApplication {
public:
    // Upkeep may be null: then the loop wakes every 50 ms to look at the DOS clock, and the
    // machine's clocks are left as they run.
    TClockApp(tv::TScreenBackend& Screen, pc::TMachine& Machine, TMachineUpkeep* Upkeep, int argc,
              const char* const* argv);
    ~TClockApp() override;

    void GetEvent(tv::TEvent& Event) override;
    tv::TPalette GetPalette() const override;
    void Idle() override;
    void InitStatusLine() override;
    int IdleTimeoutMs() override;
    void SignalTerminate() override;
    // The end of the application's own loop is the end of the program: from here on nothing
    // refreshes.
    void EndModal(uint16_t Command) override;
    void InsertClockWindow();
    // The clock work behind the window; a machine whose clocks are real gives it its guard.
    session::TClockSession& Session() { return *ClockSession; }
    const session::TClockSession& Session() const { return *ClockSession; }

    clockwin::TClockWindow* ClockWindow = nullptr;
    uint16_t PaletteMode = 0;
    bool Closing = false;
    bool HelpInUse = false;
    // Where F1 looks for the help file; vantoro1-host puts its own rule here.
    std::string (*HelpFileRule)() = nullptr;

private:
    void ServeHelp(tv::TEvent& Event);
    void KeepMachineInStep();

    pc::TMachine& Machine;
    TMachineUpkeep* Upkeep;
    std::unique_ptr<session::TClockSession> ClockSession;
    bool IdleSeen = false;
};

} // namespace app
