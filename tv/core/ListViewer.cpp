/*
 * Shows a list of items in one or more columns, filled downwards and then to the right. Keys,
 * mouse and scroll bar each work out a target item; FocusItem limits it to the range, moves
 * TopItem so that it is on the page, and tells the scroll bar. A change of the vertical bar comes
 * back as a broadcast and is handled as another focus move. Derived classes set the number of
 * items with SetRange and supply the text through GetText.
 */
#include "tv/core/ListViewer.h"

#include <algorithm>

#include "tv/core/Group.h"
#include "tv/core/ScrollBar.h"

namespace tv {

namespace {
// Active, inactive, focused, selected, divider.
const uint8_t CListViewer[] = {26, 26, 27, 28, 29};

constexpr uint8_t Divider = 0xB3;  // │
constexpr std::string_view EmptyText = "<empty>";
} // namespace

// NumCols is at least 1, because the column width is a division by it.
TListViewer::TListViewer(const TRect& bounds, uint16_t numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max<int>(numCols, 1)) {
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evBroadcast;
    UpdateSteps();
    if (HScrollBar != nullptr) HScrollBar->SetStep(std::max(1, Size.X / NumCols), 1);
}

TListViewer::~TListViewer() = default;

TPalette TListViewer::GetPalette() const { return TPalette(CListViewer); }

// Never below 1, since the mouse code divides by it. A width of 80 in 3 columns gives 26, and the
// last column takes the 2 cells left over.
int TListViewer::ColumnWidth() const { return std::max(1, Size.X / NumCols); }

void TListViewer::UpdateSteps() {
    if (VScrollBar == nullptr) return;
    // In a single column a page is one row short of the view, so one item stays in sight as a
    // landmark. With several columns the arrow step is a whole column.
    const int page = NumCols == 1 ? std::max(1, Rows() - 1) : PageItems();
    VScrollBar->SetStep(page, NumCols == 1 ? 1 : Rows());
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    UpdateSteps();
    // A new height changes how many items fit, so the focused one may have to be scrolled back
    // onto the page.
    FocusItem(Focused);
}

void TListViewer::Draw() {
    const bool active = GetState(sfActive);
    const uint8_t normal = MapColor(active ? 1 : 2);
    const uint8_t focusedColor = MapColor(active && GetState(sfSelected) ? 3 : 4);
    const uint8_t divider = MapColor(5);
    const int width = std::clamp(Size.X, 0, MaxViewWidth);
    const int colWidth = ColumnWidth();
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
        b.MoveChar(0, ' ', normal, width);
        for (int col = 0; col < NumCols; ++col) {
            const int x = col * colWidth;
            if (x >= width) break;
            const bool last = col == NumCols - 1;
            // The last column takes what is left; the others end in a divider.
            const int cellWidth = (last ? width : std::min(width, x + colWidth)) - x;
            const int textWidth = last ? cellWidth : cellWidth - 1;
            // With TopItem 10 and 5 rows, the cell in column 1 and row 2 shows item 10 + 5 + 2 =
            // 17.
            const int item = TopItem + col * Rows() + y;
            if (Range == 0) {
                if (col == 0 && y == 0) b.MoveStr(1, EmptyText.substr(0, size_t(std::max(0, textWidth - 1))), normal);
            } else if (item < Range) {
                const bool isFocused = item == Focused;
                const uint8_t color = isFocused ? focusedColor : normal;
                b.MoveChar(x, ' ', color, textWidth);
                if (textWidth > 1) b.MoveStr(x + 1, GetText(item, textWidth - 1), color);
                if (isFocused) SetCursor(x + 1, y);
            }
            if (!last && textWidth >= 0) b.MoveChar(x + textWidth, Divider, divider, 1);
        }
        WriteLine(0, y, width, 1, b);
    }
}

// Any number may be passed: it is cut to the range, and an empty list gives 0.
void TListViewer::FocusItem(int item) {
    item = Range > 0 ? std::clamp(item, 0, Range - 1) : 0;
    Focused = item;
    const int rows = Rows();
    if (item < TopItem) {
        // A single column scrolls just far enough, while several columns start on a multiple of
        // the row count. With 5 rows, going back to item 7 makes the top 7 in one column and 5 in
        // several.
        TopItem = NumCols == 1 ? item : item - item % rows;
    } else if (item >= TopItem + PageItems()) {
        // With 5 rows, 2 columns and top 0, item 12 gives 12 - 2 - 5 = 5, so its column becomes
        // the last one. In one column of 5 rows item 7 gives 3, the bottom row.
        TopItem = NumCols == 1 ? item - rows + 1 : item - item % rows - rows * (NumCols - 1);
    }
    TopItem = std::max(TopItem, 0);
    // Focused and TopItem are settled by now, so a change broadcast from the bar finds them
    // consistent.
    if (VScrollBar != nullptr)
        VScrollBar->SetValue(item);
    else if (HScrollBar != nullptr)
        HScrollBar->SetValue(item);
    DrawView();
}

void TListViewer::FocusItemNum(int item) { FocusItem(item); }

std::string_view TListViewer::GetText(int, int) const { return {}; }

bool TListViewer::IsSelected(int item) const { return item == Focused; }

// The broadcast carries the viewer, not the item number; a receiver can read the item from
// Focused.
void TListViewer::SelectItem(int) {
    Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::SetRange(int range) {
    // A negative count is taken as zero. A focus or top item beyond the new end goes back to 0,
    // not to the last item.
    Range = std::max(range, 0);
    if (Focused >= Range) Focused = 0;
    if (TopItem >= Range) TopItem = 0;
    if (VScrollBar != nullptr)
        VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
    else if (HScrollBar != nullptr)
        HScrollBar->SetParams(Focused, 0, Range - 1, HScrollBar->PgStep, HScrollBar->ArStep);
    DrawView();
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: {
        // Read before the loop, because MouseEvent puts later events into the same variable.
        const bool dbl = event.Double;
        const int colWidth = ColumnWidth();
        do {
            const TPoint p = MakeLocal(event.Where);
            int target = Focused;
            if (MouseInView(event.Where)) {
                // The last column may be wider than the others: at width 80 with 3 columns, X = 79
                // gives 79 / 26 = 3, which is cut to 2.
                const int col = std::min(p.X / colWidth, NumCols - 1);
                target = TopItem + col * Rows() + p.Y;
            } else if (event.What == evMouseAuto || event.What == evMouseMove) {
                // Dragged past an edge: scroll one item that way.
                if (p.Y < 0) target = Focused - 1;
                else if (p.Y >= Size.Y) target = Focused + 1;
            }
            // A click below the last item gives a target past the end, which FocusItem cuts to the
            // last one.
            if (Range > 0 && target != Focused) FocusItemNum(target);
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        if (dbl && Focused < Range) SelectItem(Focused);
        ClearEvent(event);
        break;
    }
    case evKeyDown: {
        if (Range == 0) break;
        int target;
        switch (event.KeyCode) {
        case kbUp: target = Focused - 1; break;
        case kbDown: target = Focused + 1; break;
        case kbRight:
            // Returning without ClearEvent leaves the key for other views.
            if (NumCols == 1) return;
            target = Focused + Rows();
            break;
        case kbLeft:
            if (NumCols == 1) return;
            target = Focused - Rows();
            break;
        case kbPgDn: target = Focused + PageItems(); break;
        case kbPgUp: target = Focused - PageItems(); break;
        // Home and End stay within the page on display; the Ctrl+PgUp and Ctrl+PgDn cases reach
        // the ends of the list.
        case kbHome: target = TopItem; break;
        case kbEnd: target = TopItem + PageItems() - 1; break;
        case kbCtrlPgDn: target = Range - 1; break;
        case kbCtrlPgUp: target = 0; break;
        default:
            if (event.CharCode() == ' ') {
                SelectItem(Focused);
                ClearEvent(event);
            }
            return;
        }
        FocusItemNum(target);
        ClearEvent(event);
        break;
    }
    case evBroadcast:
        if ((Options & ofSelectable) == 0) break;
        if (event.Command == cmScrollBarClicked && event.InfoPtr != nullptr &&
            (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
            Select();
        } else if (event.Command == cmScrollBarChanged && event.InfoPtr != nullptr) {
            if (event.InfoPtr == VScrollBar) {
                // The vertical bar's value is an item number, as FocusItem and SetRange set it.
                FocusItemNum(VScrollBar->Value);
            } else if (event.InfoPtr == HScrollBar) {
                DrawView();
            }
        }
        break;
    default:
        break;
    }
}

void TListViewer::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Draw chooses its colours by sfActive and sfSelected, so a change of these must be painted.
    if (state & (sfSelected | sfActive | sfFocused | sfVisible)) DrawView();
}

} // namespace tv
