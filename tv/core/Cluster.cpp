#include "tv/core/Cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "tv/core/DrawBuffer.h"
#include "tv/core/Group.h"

namespace tv {

namespace {
// Normal, focused, normal shortcut, focused shortcut, disabled.
const uint8_t CCluster[] = {16, 17, 18, 18, 31};

constexpr int IconWidth = 5;   // " [ ] "
constexpr int MarkerOffset = 2;
} // namespace

TCluster::TCluster(const TRect& bounds, TSItem* items) : TView(bounds) {
    for (TSItem* p = items; p != nullptr; p = p->Next) Strings.push_back(p->Value);
    DisposeSItems(items);
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    State |= sfCursorVis;
    Cursor = {MarkerOffset, 0};
}

TCluster::~TCluster() = default;

uint16_t TCluster::DataSize() const { return sizeof(uint16_t); }

void TCluster::GetData(void* rec) {
    if (rec == nullptr) return;
    const uint16_t v = uint16_t(Value);
    std::memcpy(rec, &v, sizeof v);
}

void TCluster::SetData(const void* rec) {
    if (rec == nullptr) return;
    uint16_t v;
    std::memcpy(&v, rec, sizeof v);
    Value = v;
    DrawView();
}

uint16_t TCluster::GetHelpCtx() const {
    if (HelpCtx == hcNoContext) return hcNoContext;
    return uint16_t(HelpCtx + std::max(Sel, 0));
}

TPalette TCluster::GetPalette() const { return TPalette(CCluster); }

bool TCluster::Mark(int) const { return false; }
void TCluster::MovedTo(int) {}
void TCluster::Press(int) {}

bool TCluster::ButtonState(int item) const {
    if (item < 0 || item >= ItemCount()) return false;
    return item >= 32 || ((EnableMask >> item) & 1u) != 0;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
    EnableMask = enable ? (EnableMask | mask) : (EnableMask & ~mask);
    DrawView();
}

int TCluster::Column(int item) const {
    const int rows = Rows();
    int x = 0;
    for (int first = 0; first + rows <= item; first += rows) {
        int widest = 0;
        for (int i = first; i < first + rows && i < ItemCount(); ++i)
            widest = std::max(widest, CStrLen(Strings[size_t(i)]));
        x += widest + IconWidth + 1;
    }
    return x;
}

int TCluster::FindSel(TPoint local) const {
    if (!GetExtent().Contains(local)) return -1;
    const int rows = Rows();
    int best = -1;
    // The item whose column starts at or left of the point, in the row of the point.
    for (int first = 0; first < ItemCount(); first += rows) {
        if (Column(first) > local.X) break;
        best = first + local.Y;
    }
    return (best >= 0 && best < ItemCount()) ? best : -1;
}

void TCluster::DrawBox(std::string_view icon, uint8_t marker) {
    const uint16_t normal = GetColor(0x0301);
    const uint16_t focused = GetColor(0x0402);
    const uint16_t disabled = GetColor(0x0505);
    const int width = std::clamp(Size.X, 0, MaxViewWidth);
    const int rows = Rows();
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
        b.MoveChar(0, ' ', uint8_t(normal), width);
        for (int first = 0; first + y < ItemCount(); first += rows) {
            const int i = first + y;
            const int x = Column(i);
            if (x >= width) break;
            const int next = (first + rows < ItemCount()) ? Column(first + rows) : width;
            uint16_t colors = normal;
            if (!ButtonState(i))
                colors = disabled;
            else if (i == Sel && GetState(sfSelected))
                colors = focused;
            b.MoveChar(x, ' ', uint8_t(colors), std::min(next, width) - x);
            // Item text is laid out in a scratch line and copied in, cut at the view's edge.
            TDrawBuffer item;
            item.MoveStr(0, icon, uint8_t(colors));
            if (Mark(i)) item.PutChar(MarkerOffset, marker);
            const int len = IconWidth + item.MoveCStr(IconWidth, Strings[size_t(i)], colors);
            b.MoveBuf(x, item.Data(), std::min(len, width - x));
        }
        WriteLine(0, y, width, 1, b);
    }
    if (Sel >= 0 && Sel < ItemCount())
        SetCursor(Column(Sel) + MarkerOffset, Sel % rows);
}

void TCluster::MoveSel(int item) {
    Sel = item;
    MovedTo(item);
    DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if ((Options & ofSelectable) == 0) return;
    const int n = ItemCount();

    if (event.What == evMouseDown) {
        int item = FindSel(MakeLocal(event.Where));
        if (item < 0 || !ButtonState(item)) {
            ClearEvent(event);
            return;
        }
        Sel = item;
        DrawView();
        while (MouseEvent(event, evMouseMove)) {
            int over = FindSel(MakeLocal(event.Where));
            if (over >= 0 && ButtonState(over) && over != Sel) {
                Sel = over;
                DrawView();
            }
        }
        // A release on the item that shows the focus presses it.
        if (FindSel(MakeLocal(event.Where)) == Sel) {
            MovedTo(Sel);
            Press(Sel);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown || n == 0) return;

    const bool focused = GetState(sfFocused);
    if (focused) {
        const int rows = std::min(Rows(), n);
        int target = -1;
        switch (event.KeyCode) {
        case kbUp:
        case kbDown: {
            const int step = event.KeyCode == kbDown ? 1 : n - 1;
            int i = std::clamp(Sel, 0, n - 1);
            for (int tries = 0; tries < n; ++tries) {
                i = (i + step) % n;
                if (ButtonState(i)) {
                    target = i;
                    break;
                }
            }
            break;
        }
        case kbRight: {
            const int s = std::clamp(Sel, 0, n - 1);
            target = s + Rows();
            if (target >= n) target = (s % Rows() + 1) % rows;
            break;
        }
        case kbLeft: {
            const int s = std::clamp(Sel, 0, n - 1);
            target = s - Rows();
            if (target < 0) {
                // The row above, in the last column that has it.
                int row = s % Rows() - 1;
                if (row < 0) row = rows - 1;
                target = row + Rows() * ((n - 1 - row) / Rows());
            }
            break;
        }
        case kbSpace:
            if (ButtonState(Sel)) {
                Press(Sel);
                DrawView();
            }
            ClearEvent(event);
            return;
        default:
            break;
        }
        if (event.KeyCode == kbUp || event.KeyCode == kbDown || event.KeyCode == kbLeft ||
            event.KeyCode == kbRight) {
            if (target >= 0 && ButtonState(target)) MoveSel(target);
            ClearEvent(event);
            return;
        }
    }

    // Hot letters: Alt+letter in any pass, the plain letter after the focused view passed on it
    // or while this cluster has the focus.
    const bool postProcess = Owner != nullptr && Owner->Phase == TPhase::phPostProcess;
    const char typed = char(std::toupper(event.CharCode()));
    for (int i = 0; i < n; ++i) {
        const char hot = HotKey(Strings[size_t(i)]);
        if (hot == 0 || !ButtonState(i)) continue;
        const bool altHot = event.KeyCode == GetAltCode(hot);
        const bool plainHot = event.CharCode() != 0 && typed == hot && (postProcess || focused);
        if (altHot || plainHot) {
            if (Focus()) {
                MoveSel(i);
                Press(i);
                DrawView();
            }
            ClearEvent(event);
            return;
        }
    }
}

void TCluster::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfSelected | sfActive | sfFocused)) DrawView();
}

} // namespace tv
