#pragma once
// The application: one clock window on the desktop, four hot keys, help on F1.

#include <cstdint>

#include "tv/Program.h"

namespace pc { class TMachine; }
namespace clockwin { class TClockWindow; }

namespace app {

class TWakeSchedule;

class TClockApp : public tv::TApplication {
public:
    // Schedule may be null: then the loop wakes every 50 ms to look at the DOS clock.
    TClockApp(tv::TScreenBackend& Screen, pc::TMachine& Machine, TWakeSchedule* Schedule, int argc,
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

    clockwin::TClockWindow* ClockWindow = nullptr;
    uint16_t PaletteMode = 0;
    bool Closing = false;
    bool HelpInUse = false;

private:
    void ServeHelp(tv::TEvent& Event);

    pc::TMachine& Machine;
    TWakeSchedule* Schedule;
    bool IdleSeen = false;
};

} // namespace app
