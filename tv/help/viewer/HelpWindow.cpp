#include "tv/help/viewer/HelpWindow.h"

#include "tv/core/Palettes.h"
#include "tv/core/ScrollBar.h"

namespace tv {

THelpWindow::THelpWindow(THelpFile* helpFile, uint16_t context)
    : TWindow(TRect(0, 0, 50, 18), "Help", wnNoNumber), HelpFile(helpFile) {
    Options |= ofCentered;
    Palette = wpGrayWindow;
    const TRect r = GetExtent();
    auto* vBar = new TScrollBar(TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1));
    auto* hBar = new TScrollBar(TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y));
    // Both bars lie on the frame, as a help window has them.
    vBar->Options |= ofOnFrame;
    hBar->Options |= ofOnFrame;
    Insert(vBar);
    Insert(hBar);
    TRect inside = r;
    inside.Grow(-2, -1);
    Viewer = new THelpViewer(inside, hBar, vBar, HelpFile.get(), context);
    Insert(Viewer);
}

// The subviews go with the group's destructor, after this one; the viewer keeps nothing of the
// file beyond its own copy of the topic.
THelpWindow::~THelpWindow() = default;

TPalette THelpWindow::GetPalette() const { return TPalette(CGrayWindow); }

void THelpWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    const bool modal = (State & sfModal) != 0;
    if (event.What == evKeyDown && event.KeyCode == kbEsc) {
        ClearEvent(event);
        if (modal) EndModal(cmCancel);
        else Close();
    } else if (event.What == evCommand && event.Command == cmCancel && modal) {
        // What TWindow turns a modal cmClose into.
        ClearEvent(event);
        EndModal(cmCancel);
    }
}

} // namespace tv
