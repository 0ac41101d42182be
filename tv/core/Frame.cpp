#include "tv/core/Frame.h"

#include <algorithm>

#include "tv/core/Palettes.h"
#include "tv/core/Window.h"

namespace tv {

namespace {
// Code-page 437 box glyphs: corners top-left, top-right, bottom-left, bottom-right,
// horizontal, vertical.
struct TBox {
    uint8_t TL, TR, BL, BR, H, V;
};
constexpr TBox DoubleBox{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr TBox SingleBox{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr uint8_t CloseGlyph = 0xFE;
} // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

TFrame::~TFrame() = default;

TPalette TFrame::GetPalette() const { return TPalette(CFrame); }

bool TFrame::CloseIconShown() const {
    const TWindow* w = Owner != nullptr ? Owner->AsWindow() : nullptr;
    return w != nullptr && (w->Flags & wfClose) && (w->State & sfActive) && Size.X >= 6;
}

bool TFrame::OnCloseIcon(TPoint local) const { return local.Y == 0 && local.X >= 2 && local.X <= 4; }

void TFrame::Draw() {
    if (Size.X <= 0 || Size.Y <= 0) return;
    const bool active = Owner != nullptr && (Owner->State & sfActive);
    const TBox& box = active ? DoubleBox : SingleBox;
    const uint8_t frame = MapColor(active ? 3 : 1);
    const uint8_t title = MapColor(active ? 4 : 2);
    const uint8_t icon = MapColor(5);
    const int w = Size.X;
    TDrawBuffer b;

    // Top line: corners, title, close icon.
    b.MoveChar(0, box.H, frame, w);
    b.PutChar(0, box.TL);
    if (w > 1) b.PutChar(w - 1, box.TR);
    if (const TWindow* win = Owner != nullptr ? Owner->AsWindow() : nullptr; win != nullptr && !win->Title.empty()) {
        // Room for the close icon and a corner on either side.
        const int room = w - 12;
        if (room > 0) {
            const int len = std::min<int>(int(win->Title.size()), room);
            const int at = (w - (len + 2)) / 2;
            b.MoveChar(at, ' ', title, 1);
            b.MoveStr(at + 1, std::string_view(win->Title).substr(0, size_t(len)), title);
            b.MoveChar(at + 1 + len, ' ', title, 1);
        }
    }
    if (CloseIconShown()) {
        b.MoveChar(2, '[', frame, 1);
        b.MoveChar(3, CloseGlyph, icon, 1);
        b.MoveChar(4, ']', frame, 1);
    }
    WriteLine(0, 0, w, 1, b);
    if (Size.Y == 1) return;

    // The sides, with the window's inside blank in the frame's colour.
    b.MoveChar(0, ' ', frame, w);
    b.PutChar(0, box.V);
    if (w > 1) b.PutChar(w - 1, box.V);
    WriteLine(0, 1, w, Size.Y - 2, b);

    b.MoveChar(0, box.H, frame, w);
    b.PutChar(0, box.BL);
    if (w > 1) b.PutChar(w - 1, box.BR);
    WriteLine(0, Size.Y - 1, w, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evMouseDown) return;
    const TPoint at = MakeLocal(event.Where);
    TWindow* win = Owner != nullptr ? Owner->AsWindow() : nullptr;
    if (at.Y != 0 || win == nullptr) return;
    if (CloseIconShown() && OnCloseIcon(at)) {
        // Closes on a release over the icon.
        while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        if (event.What == evMouseUp && OnCloseIcon(MakeLocal(event.Where)))
            PutEvent(MessageEvent(evCommand, cmClose, win));
        ClearEvent(event);
    } else if ((win->Flags & wfMove) && (event.Buttons & mbLeftButton) && win->Owner != nullptr) {
        // The rest of the top line: the window follows the pointer within its owner.
        win->DragView(event, win->Owner->LayoutArea());
        ClearEvent(event);
    }
}

void TFrame::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfActive | sfDragging)) DrawView();
}

} // namespace tv
