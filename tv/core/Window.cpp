/*
 * Frames a group of views and adds window commands, closing and movement of the focus by Tab. The
 * constructor inserts the frame first and then records it as Border, which holds later views
 * inside it. HandleEvent lets the group go first, so a subview that clears a key or command keeps
 * it from the window.
 */
#include "tv/core/Window.h"

#include "tv/core/Frame.h"
#include "tv/core/Palettes.h"
#include "tv/core/Program.h"

namespace tv {

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), Title(title), Number(number), MadeSize(Size) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    Frame = InitFrame(GetExtent());
    if (Frame != nullptr) Insert(Frame);
    // The other views stay inside the frame, so a window cut to fit a small screen keeps it whole.
    Border = Frame;
}

TWindow::~TWindow() = default;

TFrame* TWindow::InitFrame(const TRect& bounds) { return new TFrame(bounds); }

TPalette TWindow::GetPalette() const {
    switch (Palette) {
    case wpCyanWindow: return TPalette(CCyanWindow);
    case wpGrayWindow: return TPalette(CGrayWindow);
    default: return TPalette(CBlueWindow);
    }
}

TCommandSet TWindow::WindowCommands() const {
    TCommandSet none;
    // All 256 commands are cleared first, so the set holds just those that the flags allow.
    for (uint16_t c = 0; c < 256; ++c) none.DisableCmd(c);
    none.EnableCmd(cmNext);
    none.EnableCmd(cmPrev);
    if (Flags & (wfGrow | wfMove)) none.EnableCmd(cmResize);
    if (Flags & wfClose) none.EnableCmd(cmClose);
    if (Flags & wfZoom) none.EnableCmd(cmZoom);
    return none;
}

void TWindow::Close() {
    if (!Valid(cmClose)) return;
    if (Owner == nullptr) {
        Hide();
        return;
    }
    // Close can run inside this window's own HandleEvent, which must still return, so destruction
    // has to wait.
    DeferDestroy(this);
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What == evCommand && event.Command == cmClose) {
        // A null InfoPtr addresses whichever window gets the command; otherwise it must name this
        // one.
        if ((Flags & wfClose) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
            ClearEvent(event);
            if (!(State & sfModal)) {
                Close();
            } else {
                // A modal window is still being executed, so it is asked to cancel and is not
                // destroyed here.
                PutEvent(MessageEvent(evCommand, cmCancel));
            }
        }
    } else if (event.What == evKeyDown) {
        if (event.KeyCode == kbTab) {
            FocusNext(false);
            ClearEvent(event);
        } else if (event.KeyCode == kbShiftTab) {
            FocusNext(true);
            ClearEvent(event);
        }
    }
}

void TWindow::SetState(uint16_t state, bool enable) {
    TGroup::SetState(state, enable);
    if (state & sfSelected) {
        // The nested call carries only sfActive, so it does not enter this branch again.
        SetState(sfActive, enable);
        if (TProgram* program = Program()) {
            if (enable)
                program->EnableCommands(WindowCommands());
            else
                program->DisableCommands(WindowCommands());
        }
    }
}

} // namespace tv
