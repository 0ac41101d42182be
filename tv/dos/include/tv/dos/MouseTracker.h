#pragma once
// The mouse as a DOS mouse driver reports it when asked (the left button held or not, where the
// pointer is), turned into the framework's mouse events: a press, a release, a move while the
// button is held, and a second press on the same cell soon after the first as a double click.

#include <cstdint>

#include "tv/core/Event.h"

namespace tv {

class TMouseTracker {
public:
    // Two presses on one cell within this many BIOS ticks (about 0.4 s) make a double click.
    static constexpr uint32_t DoubleClickTicks = 7;

    // One report: true with ev set when it makes an event. ticks counts the timer's ticks on,
    // over midnight too.
    bool Report(bool leftHeld, TPoint cell, uint32_t ticks, TEvent& ev);

private:
    bool Held = false;
    TPoint Last{-1, -1};
    bool HavePress = false;
    bool LastPressDouble = false;
    TPoint PressWhere{-1, -1};
    uint32_t PressTicks = 0;
};

} // namespace tv
