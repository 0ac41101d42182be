// The window's commands only raise requests; the once-a-second refresh carries them out.
// Quitting is the exception: the real date and time go back before the program ends.

#include "clockwin/ClockWindow.h"

#include "clockwin/ClockState.h"
#include "tv/Button.h"

void TClockWindow::HandleEvent(tv::TEvent& Event) {
    if (Event.What == tv::evCommand) {
        switch (Event.Command) {
        case cmSimulate:
            SimulateRequested = true;
            break;
        case cmRestore:
            RestoreRequested = true;
            break;
        case cmQuitTool:
        case tv::cmClose:
            Closing = true;
            if (Simulating) EndSimulation();
            EndModal(cmQuitTool);
            break;
        case cmHelpIndex: {
            HelpCtx = hcClockWindow;
            HelpIndexButton->Select();
            PutEvent(tv::MessageEvent(tv::evCommand, tv::cmHelp));
            break;
        }
        default:
            break;
        }
    }
    tv::TDialog::HandleEvent(Event);
}
