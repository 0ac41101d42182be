#include "tv/core/Button.h"

#include <algorithm>
#include <cctype>

#include "tv/core/Program.h"

namespace tv {

namespace {
// Normal, default, focused, disabled, three shortcuts, shadow.
const uint8_t CButton[] = {10, 11, 12, 13, 14, 14, 14, 15};

constexpr uint8_t ShadowTop = 0xDC;     // ▄
constexpr uint8_t ShadowSide = 0xDB;    // █
constexpr uint8_t ShadowBottom = 0xDF;  // ▀
constexpr uint8_t FocusLeft = 0xAF, FocusRight = 0xAE;      // » «
constexpr uint8_t DefaultLeft = 0x1A, DefaultRight = 0x1B;  // → ←

char UpperChar(uint8_t c) { return char(std::toupper(c)); }

// Without colours the states cannot be told apart, so markers show them.
bool ShowsMarkers(const TView& v) {
    const TProgram* p = v.Program();
    return p != nullptr && p->ShowMarkers();
}
} // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault((flags & bfDefault) != 0) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

TButton::~TButton() = default;

TPalette TButton::GetPalette() const { return TPalette(CButton); }

void TButton::Draw() { DrawState(false); }

void TButton::DrawState(bool down) {
    uint16_t colors;
    if (GetState(sfDisabled))
        colors = GetColor(0x0404);
    else if (GetState(sfSelected))
        colors = GetColor(0x0703);
    else if (AmDefault)
        colors = GetColor(0x0602);
    else
        colors = GetColor(0x0501);
    const uint8_t face = uint8_t(colors);
    const uint8_t shadow = MapColor(8);
    const int width = std::clamp(Size.X, 0, MaxViewWidth);
    // The face spans columns 1..width-2 raised, 2..width-1 pressed; the title is centred
    // between the marker columns at the face's ends.
    const int faceStart = down ? 2 : 1;
    const int faceEnd = down ? width - 1 : width - 2;  // inclusive
    const int titleRow = std::max(0, Size.Y / 2 - 1);
    const bool markers = ShowsMarkers(*this);

    TDrawBuffer b;
    for (int y = 0; y + 1 < Size.Y || (y == 0 && Size.Y == 1); ++y) {
        b.MoveChar(0, ' ', shadow, width);
        if (faceEnd >= faceStart) b.MoveChar(faceStart, ' ', face, faceEnd - faceStart + 1);
        if (!down && width >= 2) b.MoveChar(width - 1, y == 0 ? ShadowTop : ShadowSide, shadow, 1);
        if (y == titleRow && faceEnd >= faceStart) {
            const int inner = faceEnd - faceStart - 1;  // the face without its two marker columns
            const int len = CStrLen(Title);
            int x = faceStart + 1;
            if ((Flags & bfLeftJust) == 0 && inner > len) x += (inner - len) / 2;
            if (len > 0 && faceEnd > x) {
                // Cut a title wider than the face rather than paint over the shadow.
                TDrawBuffer t;
                t.MoveCStr(0, Title, colors);
                b.MoveBuf(x, t.Data(), std::min(len, faceEnd - x));
            }
            if (markers && faceEnd - faceStart >= 1) {
                if (GetState(sfSelected)) {
                    b.PutChar(faceStart, FocusLeft);
                    b.PutChar(faceEnd, FocusRight);
                } else if (AmDefault) {
                    b.PutChar(faceStart, DefaultLeft);
                    b.PutChar(faceEnd, DefaultRight);
                }
            }
        }
        WriteLine(0, y, width, 1, b);
    }
    if (Size.Y >= 2) {
        b.MoveChar(0, ' ', shadow, width);
        if (!down && width > 2) b.MoveChar(2, ShadowBottom, shadow, width - 2);
        WriteLine(0, Size.Y - 1, width, 1, b);
    }
}

void TButton::HandleEvent(TEvent& event) {
    TRect inside = GetExtent();
    inside.A.X++;
    inside.B.X--;
    inside.B.Y--;

    if (event.What == evMouseDown) {
        if (GetState(sfDisabled)) {
            ClearEvent(event);
            return;
        }
    }
    TView::HandleEvent(event);

    switch (event.What) {
    case evMouseDown: {
        bool down = false;
        for (;;) {
            bool in = inside.Contains(MakeLocal(event.Where));
            if (in != down) {
                down = in;
                DrawState(down);
            }
            if (!MouseEvent(event, evMouseMove)) break;
        }
        // The release: pressed only when it happens inside.
        const bool releasedInside = inside.Contains(MakeLocal(event.Where));
        if (down) DrawState(false);
        if (releasedInside) Press();
        ClearEvent(event);
        break;
    }
    case evKeyDown: {
        if (GetState(sfDisabled)) break;
        const char hot = HotKey(Title);
        const bool postProcess = Owner != nullptr && Owner->Phase == TPhase::phPostProcess;
        const bool altHot = hot != 0 && event.KeyCode == GetAltCode(hot);
        const bool plainHot = hot != 0 && postProcess && event.CharCode() != 0 && UpperChar(event.CharCode()) == hot;
        const bool space = GetState(sfFocused) && event.CharCode() == ' ';
        if (altHot || plainHot || space) {
            Press();
            ClearEvent(event);
        }
        break;
    }
    case evBroadcast:
        if (event.Command == cmDefault) {
            if (AmDefault && !GetState(sfDisabled)) {
                Press();
                ClearEvent(event);
            }
        } else if (event.Command == cmCommandSetChanged) {
            const bool off = !CommandEnabled(Command);
            if (off != GetState(sfDisabled)) {
                SetState(sfDisabled, off);
                DrawView();
            }
        }
        break;
    default:
        break;
    }
}

void TButton::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfSelected | sfActive | sfFocused | sfDisabled)) DrawView();
}

void TButton::MakeDefault(bool enable) {
    if (AmDefault == enable) return;
    AmDefault = enable;
    DrawView();
}

void TButton::Press() {
    PutEvent(MessageEvent((Flags & bfBroadcast) ? evBroadcast : evCommand, Command, this));
}

} // namespace tv
