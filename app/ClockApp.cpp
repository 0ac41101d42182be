#include "app/ClockApp.h"

#include "app/PaletteChoice.h"
#include "app/WakeSchedule.h"
#include "clockwin/ClockState.h"
#include "clockwin/ClockWindow.h"
#include "tv/Palettes.h"
#include "tv/StatusLine.h"

TClockApp::TClockApp(tv::TScreenBackend& Screen, pc::TMachine& Machine, TWakeSchedule* Schedule, int argc,
                     const char* const* argv)
    : tv::TApplication(Screen), Machine(Machine), Schedule(Schedule) {
    Closing = false;
    StartUp();
    PaletteMode = PaletteModeOf(argc, argv);
    InsertClockWindow();
    // What StartUp drew took the black-and-white palette; show all of it in the chosen one.
    RedrawScreen();
}

TClockApp::~TClockApp() = default;

void TClockApp::InsertClockWindow() {
    ClockWindow = new TClockWindow(Machine);
    // A refused window is destroyed by InsertWindow; never let the idle hook reach it then.
    if (InsertWindow(ClockWindow) == nullptr) ClockWindow = nullptr;
}

void TClockApp::InitStatusLine() {
    tv::TRect R = GetExtent();
    R.A.Y = R.B.Y - 1;
    StatusLine = new tv::TStatusLine(
        R, tv::NewStatusDef(0, 0xFFFF,
                            tv::NewStatusKey("~Alt-Q~ Quit", tv::kbAltQ, tv::cmClose,
                            tv::NewStatusKey("~Alt-S~ Simulate", tv::kbAltS, cmSimulate,
                            tv::NewStatusKey("~Alt-R~ Restore", tv::kbAltR, cmRestore,
                            tv::NewStatusKey("~F1~ Help", tv::kbF1, tv::cmHelp, nullptr)))),
                            nullptr));
}

tv::TPalette TClockApp::GetPalette() const {
    switch (PaletteMode) {
    case 1: return tv::TPalette(tv::CAppColor);
    case 2: return tv::TPalette(tv::CAppMonochrome);
    default: return tv::TPalette(tv::CAppBlackWhite);
    }
}

void TClockApp::Idle() {
    IdleSeen = true;
    if (Closing || ClockWindow == nullptr) return;
    if (HelpInUse) {
        // The refresh pauses while help is open; the tick counter goes on counting real time.
        if (Simulating) ClockWindow->FeedTickCounter();
        return;
    }
    ClockWindow->RefreshClock();
}

int TClockApp::IdleTimeoutMs() {
    if (!IdleSeen) return 0;
    if (Closing || ClockWindow == nullptr) return 1000;
    // Nothing is shown or refreshed while help is open: only input ends the wait.
    if (HelpInUse && !Simulating) return -1;
    return Schedule ? Schedule->MsUntilNextDosSecond() : 50;
}

void TClockApp::SignalTerminate() {
    // A signal ends the program as a quit does: the real date and time go back first.
    if (!Closing) {
        Closing = true;
        if (ClockWindow != nullptr && Simulating) ClockWindow->EndSimulation();
    }
    tv::TApplication::SignalTerminate();
}
