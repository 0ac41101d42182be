#pragma once
// What curses' getmouse reports, as the decoder's mouse reports.

#include <vector>

#include "tv/term/InputDecoder.h"

namespace tv {

// bstate: a curses mouse event's button state (mmask_t); x, y: its cell.
std::vector<TMouseReport> MouseReportsOf(unsigned long bstate, int x, int y);
// The mask to ask curses for: presses, releases, clicks and double clicks of three buttons,
// and motion.
unsigned long WantedMouseMask();

} // namespace tv
