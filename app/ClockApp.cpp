#include "app/ClockApp.h"

#include "app/PaletteChoice.h"
#include "app/MachineUpkeep.h"
#include "clockwin/ClockWindow.h"
#include "clockwin/session/ClockSession.h"
#include "tv/core/Palettes.h"
#include "tv/core/StatusLine.h"

namespace app {

TClockApp::TClockApp(tv::TScreenBackend& Screen, pc::TMachine& AMachine, TMachineUpkeep* AUpkeep, int argc,
                     const char* const* argv)
    : tv::TApplication(Screen), PaletteMode(PaletteModeOf(argc, argv)), Machine(AMachine), Upkeep(AUpkeep) {
    // The palette is chosen before anything is drawn, so the first frame is already in it. The
    // program stays out of sight while its parts go in, and is drawn once, whole, at the end:
    // every draw before that would be drawn over (the start's own cost, bench/startup).
    State &= uint16_t(~tv::sfVisible);
    StartUp();
    InsertClockWindow();
    State |= tv::sfVisible;
    RedrawScreen();
}

TClockApp::~TClockApp() = default;

void TClockApp::InsertClockWindow() {
    // The session's start reads the chip and the driver; nothing else touches a clock before it.
    ClockSession = std::make_unique<session::TClockSession>(Machine);
    ClockWindow = new clockwin::TClockWindow(*ClockSession);
    // A refused window is destroyed by InsertWindow; never let the idle hook reach it then.
    if (InsertWindow(ClockWindow) == nullptr) ClockWindow = nullptr;
}

void TClockApp::InitStatusLine() {
    tv::TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = new tv::TStatusLine(
        r, tv::NewStatusDef(0, 0xFFFF,
                            tv::NewStatusKey("~Alt-Q~ Quit", tv::kbAltQ, tv::cmClose,
                            tv::NewStatusKey("~Alt-S~ Simulate", tv::kbAltS, clockwin::cmSimulate,
                            tv::NewStatusKey("~Alt-R~ Restore", tv::kbAltR, clockwin::cmRestore,
                            tv::NewStatusKey("~F1~ Help", tv::kbF1, tv::cmHelp, nullptr)))),
                            nullptr));
}

tv::TPalette TClockApp::GetPalette() const {
    switch (PaletteMode) {
    case PaletteColor: return tv::TPalette(tv::CAppColor);
    case PaletteMonochrome: return tv::TPalette(tv::CAppMonochrome);
    default: return tv::TPalette(tv::CAppBlackWhite);
    }
}

void TClockApp::Idle() {
    IdleSeen = true;
    if (Closing || ClockWindow == nullptr) return;
    if (HelpInUse) {
        // The refresh pauses while help is open; the tick counter goes on counting real time.
        if (ClockSession->IsSimulating()) ClockSession->FeedTickCounter();
        return;
    }
    KeepMachineInStep();
    ClockWindow->RefreshClock();
}

void TClockApp::KeepMachineInStep() {
    if (Upkeep == nullptr) return;
    if (const int64_t moved = Upkeep->KeepInStep(); moved != 0) ClockSession->ClocksMoved(moved);
}

int TClockApp::IdleTimeoutMs() {
    if (!IdleSeen) return 0;
    if (Closing || ClockWindow == nullptr) return 1000;
    // Nothing is shown or refreshed while help is open: only input ends the wait.
    if (HelpInUse && !ClockSession->IsSimulating()) return -1;
    return Upkeep ? Upkeep->MsUntilNextDosSecond() : 50;
}

void TClockApp::EndModal(uint16_t Command) {
    Closing = true;
    tv::TApplication::EndModal(Command);
}

void TClockApp::SignalTerminate() {
    // A signal ends the program as a quit does: the real date and time go back first.
    if (!Closing) {
        Closing = true;
        if (ClockWindow != nullptr && ClockSession->IsSimulating()) ClockWindow->EndSimulation();
    }
    tv::TApplication::SignalTerminate();
}

} // namespace app
