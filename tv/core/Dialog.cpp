#include "tv/core/Dialog.h"

#include "tv/core/Group.h"
#include "tv/core/Palettes.h"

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

bool TDialog::ShownWhole() const {
    if (!(Size == NormalSize()) || !GetState(sfVisible)) return false;
    TRect r = GetBounds();
    for (const TView* v = this; v->Owner != nullptr; v = v->Owner) {
        const TRect area = v->Owner->GetExtent();
        if (r.A.X < area.A.X || r.A.Y < area.A.Y || r.B.X > area.B.X || r.B.Y > area.B.Y) return false;
        r = v->Owner->GetBounds();
    }
    return true;
}

bool TDialog::RefusedUnseen() {
    if (!WholeOrNo || ShownWhole()) return false;
    const TView* screen = this;
    while (screen->Owner != nullptr) screen = screen->Owner;
    const TPoint need = NormalSize();
    WhyNo = "the box \"" + Title + "\" (" + std::to_string(need.X) + "x" + std::to_string(need.Y) +
            ") could not be shown whole on the screen (" + std::to_string(screen->Size.X) + "x" +
            std::to_string(screen->Size.Y) + "), so it answered No";
    return true;
}

uint16_t TDialog::Execute() {
    WhyNo.clear();
    if (RefusedUnseen()) return cmNo;
    return TWindow::Execute();
}

void TDialog::HandleEvent(TEvent& event) {
    // Checked before the event is seen, while its loop runs: a key that came with the shrink
    // answers nothing.
    if ((State & sfModal) && EndState == 0 && RefusedUnseen()) {
        EndModal(cmNo);
        ClearEvent(event);
        return;
    }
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
