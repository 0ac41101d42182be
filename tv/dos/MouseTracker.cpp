/*
 * Compares each sample of the button and pointer with the one before, and reports at most one
 * event per sample.
 */
#include "tv/dos/MouseTracker.h"

namespace tv {

bool TMouseTracker::Report(bool leftHeld, TPoint cell, uint32_t ticks, TEvent& ev) {
    ev = TEvent{};
    ev.Where = cell;
    if (leftHeld && !Held) {
        // A double click uses up its pair: of three quick presses on one cell, the second is
        // double and the third single again.
        const bool dbl = HavePress && !LastPressDouble && cell == PressWhere &&
                         ticks - PressTicks <= DoubleClickTicks;
        HavePress = true;
        LastPressDouble = dbl;
        PressWhere = cell;
        PressTicks = ticks;
        ev.What = evMouseDown;
        ev.Buttons = mbLeftButton;
        ev.Double = dbl;
    } else if (!leftHeld && Held) {
        ev.What = evMouseUp;
    } else if (leftHeld && cell != Last) {
        ev.What = evMouseMove;
        ev.Buttons = mbLeftButton;
    }
    Held = leftHeld;
    Last = cell;
    return ev.What != evNothing;
}

} // namespace tv
