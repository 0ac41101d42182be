// Help requests are served here, as soon as the framework has fetched them.

#include "app/ClockApp.h"
#include "app/HelpLocation.h"

#include "clockwin/ClockState.h"
#include "tv/MessageBox.h"
#include "tv/help/DosStream.h"
#include "tv/help/HelpFile.h"
#include "tv/help/HelpWindow.h"

void TClockApp::GetEvent(tv::TEvent& Event) {
    tv::TApplication::GetEvent(Event);
    if (Event.What == tv::evCommand && Event.Command == tv::cmHelp && !HelpInUse) {
        ServeHelp(Event);
    } else if (Event.What == tv::evMouseDown && Event.Buttons != tv::mbLeftButton) {
        Event.What = tv::evNothing;
    }
}

void TClockApp::ServeHelp(tv::TEvent& Event) {
    HelpInUse = true;
    auto* Stream = new tv::TDosStream(HelpFileName().c_str(), tv::stOpenRead);
    auto* HelpFile = new tv::THelpFile(Stream);
    if (Stream->Status != tv::stOk) {
        tv::MessageBox(*this, "Could not open help file.", tv::mfError | tv::mfOKButton);
        delete HelpFile;
    } else {
        tv::TView* W = ValidView(new tv::THelpWindow(HelpFile, GetHelpCtx()));
        if (W != nullptr) {
            ExecView(W);
            delete W;
        }
        ClearEvent(Event);
    }
    HelpInUse = false;
}
