#include "tv/term/CursesMouse.h"

#include <curses.h>

namespace tv {

namespace {
struct TButtonBits {
    uint8_t Button;
    mmask_t Pressed, Released, Clicked, Double, Triple;
};
// curses numbers the buttons left, middle, right.
const TButtonBits Buttons[] = {
    {mbLeftButton, BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED, BUTTON1_DOUBLE_CLICKED, BUTTON1_TRIPLE_CLICKED},
    {mbMiddleButton, BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED, BUTTON2_DOUBLE_CLICKED, BUTTON2_TRIPLE_CLICKED},
    {mbRightButton, BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED, BUTTON3_DOUBLE_CLICKED, BUTTON3_TRIPLE_CLICKED},
};
} // namespace

std::vector<TMouseReport> MouseReportsOf(unsigned long bstate, int x, int y) {
    std::vector<TMouseReport> out;
    if (x < 0 || y < 0) return out;
    const TPoint at{x, y};
    auto add = [&](TMouseReport::TKind kind, uint8_t button, bool dbl) {
        TMouseReport r;
        r.Kind = kind;
        r.Button = button;
        r.Where = at;
        r.Double = dbl;
        out.push_back(r);
    };
    for (const auto& b : Buttons) {
        if (bstate & b.Pressed) add(TMouseReport::Press, b.Button, false);
        // Clicks that curses folded into one report come out click by click; the second of
        // a double or triple click is the double one.
        const int clicks = (bstate & b.Triple) ? 3 : (bstate & b.Double) ? 2 : (bstate & b.Clicked) ? 1 : 0;
        for (int i = 0; i < clicks; ++i) {
            add(TMouseReport::Press, b.Button, i == 1);
            add(TMouseReport::Release, b.Button, false);
        }
        if (bstate & b.Released) add(TMouseReport::Release, b.Button, false);
    }
    if (out.empty() && (bstate & REPORT_MOUSE_POSITION)) add(TMouseReport::Motion, 0, false);
    return out;
}

unsigned long WantedMouseMask() {
    mmask_t m = REPORT_MOUSE_POSITION;
    for (const auto& b : Buttons) m |= b.Pressed | b.Released | b.Clicked | b.Double;
    return m;
}

} // namespace tv
