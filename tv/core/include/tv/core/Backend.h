#pragma once
// What the framework needs of a screen: a grid of cells to draw into and a source of input.
// The terminal back end (ncursesw) and the in-memory screen used by tests implement it.

#include <cstdint>

#include "tv/base/Geometry.h"
#include "tv/core/Event.h"

namespace tv {

// One screen cell: a glyph of the framework's code page (437) and an attribute
// (background * 16 + foreground, as on a PC's text screen).
struct TCell {
    uint8_t Char = ' ';
    uint8_t Attr = 0x07;
    friend bool operator==(const TCell&, const TCell&) = default;
};

// The largest screen the framework draws into, above any real terminal (an 8K display in
// xterm's 6x13 font is 1280x332, or 640x590 upright), and small enough that the terminal
// library's screens stay near 80 MB. A larger terminal shows the top left of this size and the rest
// blank, so neither the framework nor the terminal library allocates for a size it was told by
// mistake or in malice.
inline constexpr int MaxScreenColumns = 1500;
inline constexpr int MaxScreenRows = 600;

// Terminate: SIGTERM, SIGHUP or SIGQUIT arrived; the program should end in good order.
enum class TWaitResult { Timeout, Event, Resized, Terminate };

class TScreenBackend {
public:
    virtual ~TScreenBackend() = default;

    // Current size in columns (X) and rows (Y).
    virtual TPoint Size() const = 0;
    // Colour capability: true when the screen can show the 16 PC colours in some form. A screen
    // without colours is what the framework calls monochrome.
    virtual bool HasColor() const { return true; }
    // Put a run of cells at (x, y) into the back buffer; cells beyond the edge are dropped.
    virtual void Write(int x, int y, const TCell* cells, int count) = 0;
    virtual void SetCursor(int x, int y, bool visible) = 0;
    // Show everything written since the last Flush.
    virtual void Flush() = 0;
    // Wait at most timeoutMs (negative: no limit) for input. On Event, ev holds a key or
    // mouse event in screen coordinates. On Resized, Size() already reports the new size.
    virtual TWaitResult WaitEvent(TEvent& ev, int timeoutMs) = 0;
};

} // namespace tv
