/*
 * Shows a value between Min and Max as a thumb on a bar and turns mouse presses into new values.
 * The setters and the mouse code all go through SetParams, which clamps the value, redraws the bar
 * and broadcasts cmScrollBarChanged through the owner when the value moves. ThumbPos gives the
 * thumb's place to both Draw and PartAt, so what is drawn and what is hit agree.
 */
#include "tv/core/ScrollBar.h"

#include <algorithm>

#include "tv/core/Group.h"

namespace tv {

namespace {
// Page area, arrows, thumb.
const uint8_t CScrollBar[] = {4, 5, 5};

struct TBarChars {
    uint8_t First, Last, Page, Thumb;
};
constexpr TBarChars VerticalChars{0x1E, 0x1F, 0xB1, 0xFE};    // ▲ ▼ ▒ ■
constexpr TBarChars HorizontalChars{0x11, 0x10, 0xB1, 0xFE};  // ◄ ► ▒ ■
} // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    if (Vertical())
        GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    else
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TScrollBar::~TScrollBar() = default;

TPalette TScrollBar::GetPalette() const { return TPalette(CScrollBar); }

// Counts cells from the first arrow at 0, and gives -1 when nothing fits between the arrows. With
// Length 12, a range of 0 to 100 and Value 50, the track has 10 cells, the offset is (50 * 9 + 50)
// / 100 = 5 and the result 6.
int TScrollBar::ThumbPos() const {
    const int track = Length() - 2;
    if (track <= 0) return -1;
    const int range = Max - Min;
    // An empty range would divide by zero below, so the thumb rests in the first track cell.
    if (range <= 0 || track == 1) return 1;
    // Rounded to the nearest cell of the track.
    const long long offset = (static_cast<long long>(Value - Min) * (track - 1) + range / 2) / range;
    return 1 + int(std::clamp<long long>(offset, 0, track - 1));
}

int TScrollBar::PartAt(int along) const {
    const bool v = Vertical();
    // Places beyond either end count as that end's arrow, which is why the repeat loop in
    // HandleEvent also asks MouseInView.
    if (along <= 0) return v ? sbUpArrow : sbLeftArrow;
    if (along >= Length() - 1) return v ? sbDownArrow : sbRightArrow;
    const int thumb = ThumbPos();
    if (along == thumb) return sbIndicator;
    if (along < thumb) return v ? sbPageUp : sbPageLeft;
    return v ? sbPageDown : sbPageRight;
}

void TScrollBar::Draw() {
    const TBarChars& c = Vertical() ? VerticalChars : HorizontalChars;
    const int len = std::clamp(Length(), 0, MaxViewWidth);
    const int thumb = ThumbPos();
    auto cell = [&](int i, uint8_t ch, uint8_t color) {
        if (Vertical())
            WriteChar(0, i, ch, color, 1);
        else
            WriteChar(i, 0, ch, color, 1);
    };
    for (int i = 0; i < len; ++i) {
        if (i == 0)
            cell(i, c.First, 2);
        else if (i == len - 1)
            cell(i, c.Last, 2);
        else if (i == thumb)
            cell(i, c.Thumb, 3);
        else
            cell(i, c.Page, 1);
    }
}

int TScrollBar::ScrollStep(int part) const {
    int step = (part == sbPageUp || part == sbPageDown || part == sbPageLeft || part == sbPageRight) ? PgStep
                                                                                                  : ArStep;
    // Odd parts run towards Max.
    return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    // Both flags must be taken before the fields are overwritten. A new range can shift the thumb
    // and needs a redraw, but only a new value is broadcast; new steps alone do neither.
    const bool changed = value != Value || min != Min || max != Max;
    const bool moved = value != Value;
    Value = value;
    Min = min;
    Max = max;
    PgStep = pgStep;
    ArStep = arStep;
    if (changed) DrawView();
    if (moved) ScrollDraw();
}

void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
void TScrollBar::SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

void TScrollBar::ScrollDraw() { Notify(cmScrollBarChanged); }

void TScrollBar::Notify(uint16_t command) {
    Message(Owner, evBroadcast, command, this);
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evMouseDown) return;
    Notify(cmScrollBarClicked);
    auto along = [&](const TEvent& e) {
        TPoint p = MakeLocal(e.Where);
        return Vertical() ? p.Y : p.X;
    };
    const int part = PartAt(along(event));
    if (part == sbIndicator) {
        // Drag: the value follows the pointer along the track.
        const int track = Length() - 2;
        while (MouseEvent(event, evMouseMove)) {
            if (track <= 1) continue;
            // Reverses ThumbPos with rounding. With Length 12 and a range of 0 to 100, a pointer
            // at 6 gives cell 5 and the value (5 * 100 + 4) / 9 = 56, which ThumbPos puts back at
            // 6.
            const int cell = std::clamp(along(event), 1, track) - 1;
            const long long range = static_cast<long long>(Max) - Min;
            SetValue(Min + int((cell * range + (track - 1) / 2) / (track - 1)));
        }
    } else {
        // Arrows and page areas repeat while held over the same part.
        SetValue(Value + ScrollStep(part));
        while (MouseEvent(event, evMouseAuto)) {
            if (event.What == evMouseAuto && MouseInView(event.Where) && PartAt(along(event)) == part)
                SetValue(Value + ScrollStep(part));
        }
    }
    ClearEvent(event);
}

} // namespace tv
