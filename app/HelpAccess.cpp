// Help requests are served here, as soon as the framework has fetched them.

#include <memory>

#include "app/HelpLocation.h"
#include "app/ClockApp.h"
#include "tv/core/MessageBox.h"
#include "tv/help/reader/DosStream.h"
#include "tv/help/reader/HelpFile.h"
#include "tv/help/viewer/HelpWindow.h"

namespace app {

namespace {
// Raises a flag for the life of the scope and lowers it on every way out, an exception included.
class TRaisedFlag {
public:
    explicit TRaisedFlag(bool& AFlag) : Flag(AFlag) { Flag = true; }
    ~TRaisedFlag() { Flag = false; }
    TRaisedFlag(const TRaisedFlag&) = delete;
    TRaisedFlag& operator=(const TRaisedFlag&) = delete;

private:
    bool& Flag;
};
} // namespace

void TClockApp::GetEvent(tv::TEvent& Event) {
    tv::TApplication::GetEvent(Event);
    if (Event.What == tv::evCommand && Event.Command == tv::cmHelp && !HelpInUse) {
        ServeHelp(Event);
    } else if (Event.What == tv::evMouseDown && Event.Buttons != tv::mbLeftButton) {
        Event.What = tv::evNothing;
    }
}

void TClockApp::ServeHelp(tv::TEvent& Event) {
    const TRaisedFlag inHelp(HelpInUse);
    const std::string name = HelpFileRule != nullptr ? HelpFileRule() : HelpFileName();
    auto stream = std::make_unique<tv::TDosStream>(name.c_str(), tv::stOpenRead);
    const tv::TDosStream& opened = *stream;
    // The help file owns the stream, and the help window will own the help file.
    auto helpFile = std::make_unique<tv::THelpFile>(stream.release());
    if (opened.Status != tv::stOk) {
        tv::MessageBox(*this, "Could not open help file.", tv::mfError | tv::mfOKButton);
        return;
    }
    auto window = std::make_unique<tv::THelpWindow>(helpFile.release(), GetHelpCtx());
    // ValidView destroys a window it refuses and returns null.
    const std::unique_ptr<tv::TView> shown(ValidView(window.release()));
    if (shown != nullptr) ExecView(shown.get());
    ClearEvent(Event);
}

} // namespace app
