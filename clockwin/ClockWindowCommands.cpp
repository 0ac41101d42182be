// The window's commands only raise requests; the once-a-second refresh carries them out.
// Quitting is the exception: the real date and time go back before the program ends.

#include "clockwin/ClockWindow.h"

#include "clockwin/session/ClockSession.h"
#include "tv/core/Button.h"

namespace clockwin {

void TClockWindow::HandleEvent(tv::TEvent& Event) {
    if (Event.What == tv::evCommand) {
        switch (Event.Command) {
        case cmSimulate:
            Session.RequestSimulation();
            break;
        case cmRestore:
            Session.RequestRestore();
            break;
        case cmQuitTool:
        case tv::cmClose:
            if (Session.IsSimulating()) EndSimulation();
            // Ends the application's loop; the application marks itself closing there.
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

void TClockWindow::EndSimulation() {
    Session.EndSimulation();
    ShowSimulationButton();
}

} // namespace clockwin
