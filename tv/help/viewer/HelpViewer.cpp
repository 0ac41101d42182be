/*
 * Draws the part of a topic that starts at Scroll, and turns keys, clicks and scroll bar changes
 * into scrolling, reference selection or a jump to another topic. Lines are laid out to the view's
 * width, so a new topic or size needs SetWidth first and SetLimits after it, which takes the new
 * extent, clamps Scroll and updates the bars. When the file gives no topic a notice takes its
 * place, so the other methods use CurrentTopic without a null check.
 */
#include "tv/help/viewer/HelpViewer.h"

#include <algorithm>
#include <string>

#include "tv/core/ScrollBar.h"

namespace tv {

namespace {
// Text, reference and selected reference, as entries of the help window's palette.
const uint8_t CHelpViewer[] = {6, 7, 8};
} // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         THelpFile* helpFile, uint16_t context)
    : TView(bounds), HelpFile(helpFile), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
    Options |= ofSelectable;
    GrowMode = gfGrowHiX | gfGrowHiY;
    // The scroll bars report through cmScrollBarChanged broadcasts, which HandleEvent answers, so
    // the mask has to admit them.
    EventMask |= evBroadcast;
    SwitchToTopic(context);
}

TPalette THelpViewer::GetPalette() const { return TPalette(CHelpViewer); }

void THelpViewer::SwitchToTopic(uint16_t context) {
    CurrentContext = context;
    // The assignment destroys the previous topic, and with it the lines and references handed out
    // from it. The context is passed by value, so it may come from one of those references.
    CurrentTopic = HelpFile != nullptr ? HelpFile->GetTopic(context) : nullptr;
    if (!CurrentTopic) {
        std::vector<THelpParagraph> text{{std::string("\n") + NoHelpText, false}};
        CurrentTopic = std::make_unique<THelpTopic>(std::move(text), std::vector<THelpCrossRef>{});
    }
    CurrentTopic->SetWidth(Size.X);
    Scroll = {0, 0};
    SelectedRef = CurrentTopic->NumCrossRefs() > 0 ? 0 : -1;  // selected, but the view stays at the top
    SetLimits();
    DrawView();
}

void THelpViewer::SetLimits() {
    Limit = {CurrentTopic->MaxLineWidth(), CurrentTopic->NumLines()};
    ScrollTo(Scroll.X, Scroll.Y);
    SyncScrollBars();
}

void THelpViewer::ScrollTo(int x, int y) {
    const int maxX = std::max(0, Limit.X - Size.X);
    const int maxY = std::max(0, Limit.Y - Size.Y);
    TPoint to{std::clamp(x, 0, maxX), std::clamp(y, 0, maxY)};
    // When the position does not change, neither bars nor view are touched. SetLimits therefore
    // syncs the bars itself, and SelectRef draws itself to show the new selection.
    if (to == Scroll) return;
    Scroll = to;
    SyncScrollBars();
    DrawView();
}

void THelpViewer::SyncScrollBars() {
    if (HScrollBar != nullptr)
        HScrollBar->SetParams(Scroll.X, 0, std::max(0, Limit.X - Size.X), std::max(1, Size.X - 1), 1);
    if (VScrollBar != nullptr)
        VScrollBar->SetParams(Scroll.Y, 0, std::max(0, Limit.Y - Size.Y), std::max(1, Size.Y - 1), 1);
}

void THelpViewer::SelectRef(int index) {
    TPoint at;
    int length = 0;
    if (!CurrentTopic->GetCrossRef(index, at, length)) return;
    SelectedRef = index;
    TPoint to = Scroll;
    if (at.Y < to.Y) to.Y = at.Y;
    else if (at.Y >= to.Y + Size.Y) to.Y = at.Y - Size.Y + 1;
    // A reference too wide for the view is aligned at its start, so its beginning stays visible.
    if (at.X < to.X) to.X = at.X;
    else if (at.X + length > to.X + Size.X) to.X = std::min(at.X, at.X + length - Size.X);
    ScrollTo(to.X, to.Y);
    DrawView();
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    // Scroll.Y keeps its line number, though rewrapping may put other text there. SelectedRef is
    // an index into the references, which the layout does not alter.
    CurrentTopic->SetWidth(Size.X);
    SetLimits();
    DrawView();
}

void THelpViewer::Draw() {
    const uint8_t normal = MapColor(1), reference = MapColor(2), selected = MapColor(3);
    const int width = std::min(Size.X, MaxViewWidth);
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        // Blanks the whole row first, since the loop below covers only the text; rows past the
        // last line get an empty text and stay blank.
        b.MoveChar(0, ' ', normal, width);
        const int line = Scroll.Y + y;
        std::string_view text = CurrentTopic->GetLine(line);
        for (int x = 0; x < width && size_t(Scroll.X + x) < text.size(); ++x) {
            const int col = Scroll.X + x;
            const int ref = CurrentTopic->CrossRefAt(line, col);
            const uint8_t attr = ref < 0 ? normal : ref == SelectedRef ? selected : reference;
            b.MoveChar(x, uint8_t(text[size_t(col)]), attr, 1);
        }
        WriteLine(0, y, width, 1, b);
    }
}

void THelpViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const int refs = CurrentTopic->NumCrossRefs();
    switch (event.What) {
    case evKeyDown: {
        // One row less than the height, so a page step keeps one line in view: 16 rows move by 15.
        const int page = std::max(1, Size.Y - 1);
        switch (event.KeyCode) {
        case kbTab:
            // Wraps around: with 3 references, Tab on index 2 gives 3 % 3 = 0, and Shift-Tab on 0
            // gives 2.
            if (refs > 0) SelectRef((SelectedRef + 1) % refs);
            break;
        case kbShiftTab:
            if (refs > 0) SelectRef(SelectedRef <= 0 ? refs - 1 : SelectedRef - 1);
            break;
        case kbEnter:
            if (SelectedRef >= 0) SwitchToTopic(CurrentTopic->CrossRef(SelectedRef).Ref);
            break;
        case kbUp: ScrollTo(Scroll.X, Scroll.Y - 1); break;
        case kbDown: ScrollTo(Scroll.X, Scroll.Y + 1); break;
        case kbPgUp: ScrollTo(Scroll.X, Scroll.Y - page); break;
        case kbPgDn: ScrollTo(Scroll.X, Scroll.Y + page); break;
        case kbLeft: ScrollTo(Scroll.X - 1, Scroll.Y); break;
        case kbRight: ScrollTo(Scroll.X + 1, Scroll.Y); break;
        case kbHome:
        case kbCtrlPgUp: ScrollTo(0, 0); break;
        case kbEnd:
        // Limit.Y lies past the last valid start; ScrollTo clamps it to the final page.
        case kbCtrlPgDn: ScrollTo(0, Limit.Y); break;
        // Returns without clearing the event, so keys not used here stay available to the owner;
        // THelpWindow acts on Esc this way.
        default: return;
        }
        ClearEvent(event);
        break;
    }
    case evMouseDown: {
        const TPoint p = MakeLocal(event.Where);
        // Outside the text this gives -1; the click is then consumed without loading anything.
        const int ref = CurrentTopic->CrossRefAt(Scroll.Y + p.Y, Scroll.X + p.X);
        if (ref >= 0) SwitchToTopic(CurrentTopic->CrossRef(ref).Ref);
        ClearEvent(event);
        break;
    }
    case evBroadcast:
        if (event.Command == cmScrollBarChanged && event.InfoPtr != nullptr &&
            (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
            // An axis without a bar keeps its current scroll position.
            const int x = HScrollBar != nullptr ? HScrollBar->Value : Scroll.X;
            const int y = VScrollBar != nullptr ? VScrollBar->Value : Scroll.Y;
            ScrollTo(x, y);
        }
        break;
    default:
        break;
    }
}

} // namespace tv
