#include "tv/Dialog.h"

#include "tv/Palettes.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
    GrowMode = 0;
    Flags = wfMove | wfClose;
}

TDialog::~TDialog() = default;

TPalette TDialog::GetPalette() const {
    switch (Palette) {
    case dpBlueDialog: return TPalette(CBlueDialog);
    case dpCyanDialog: return TPalette(CCyanDialog);
    default: return TPalette(CGrayDialog);
    }
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == evKeyDown) {
        if (event.KeyCode == kbEsc) {
            PutEvent(MessageEvent(evCommand, cmCancel));
            ClearEvent(event);
        } else if (event.KeyCode == kbEnter) {
            PutEvent(MessageEvent(evBroadcast, cmDefault, this));
            ClearEvent(event);
        }
    } else if (event.What == evCommand) {
        switch (event.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            if (State & sfModal) {
                EndModal(event.Command);
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
    }
}

bool TDialog::Valid(uint16_t command) { return command == cmCancel || TWindow::Valid(command); }

} // namespace tv
