/*
 * Keeps the screen as one array of cells, row after row, and replays queued input in place of a
 * real device. The Push methods append items and WaitEvent takes one from the front per call, so a
 * test scripts its input before running the code that waits. Counters of writes, waits and flushes
 * show what that code did.
 */
#include "tv/memory/MemoryScreen.h"

#include <algorithm>

namespace tv {

TMemoryScreen::TMemoryScreen(int cols, int rows, bool color) : Cols(0), Rows(0), Color(color) {
    Resize(cols, rows);
}

void TMemoryScreen::Resize(int cols, int rows) {
    Cols = std::max(cols, 0);
    Rows = std::max(rows, 0);
    // Blanks everything, because a new Cols changes where each x, y falls in the array.
    Cells.assign(size_t(Cols) * size_t(Rows), TCell{' ', 0x07});
}

void TMemoryScreen::Write(int x, int y, const TCell* cells, int count) {
    if (cells == nullptr || y < 0 || y >= Rows) return;
    // Clips cell by cell: 5 cells at x = -2 put cells[2] to cells[4] in columns 0 to 2, and
    // Written grows by 3, not 5.
    for (int i = 0; i < count; ++i) {
        int cx = x + i;
        if (cx < 0 || cx >= Cols) continue;
        Cells[size_t(y) * size_t(Cols) + size_t(cx)] = cells[i];
        ++Written;
    }
}

void TMemoryScreen::SetCursor(int x, int y, bool visible) {
    CursorAt = {x, y};
    CursorShown = visible;
}

TWaitResult TMemoryScreen::WaitEvent(TEvent& ev, int timeoutMs) {
    LastTimeout = timeoutMs;
    ++Waits;
    if (Queue.empty()) {
        ev = TEvent{};
        return TWaitResult::Timeout;
    }
    TItem item = Queue.front();
    Queue.pop_front();
    ev = item.Event;
    // Resized before returning, so Size already answers the new dimensions when the caller sees
    // Resized.
    if (item.Kind == TWaitResult::Resized) Resize(item.NewSize.X, item.NewSize.Y);
    return item.Kind;
}

void TMemoryScreen::Push(const TEvent& ev) { Queue.push_back({TWaitResult::Event, ev, {}}); }

void TMemoryScreen::PushKey(uint16_t keyCode) {
    TEvent ev;
    ev.What = evKeyDown;
    ev.KeyCode = keyCode;
    Push(ev);
}

void TMemoryScreen::PushMouse(uint16_t what, TPoint where, uint8_t buttons, bool dbl) {
    TEvent ev;
    ev.What = what;
    ev.Where = where;
    ev.Buttons = buttons;
    ev.Double = dbl;
    Push(ev);
}

void TMemoryScreen::PushResize(int cols, int rows) { Queue.push_back({TWaitResult::Resized, TEvent{}, {cols, rows}}); }

void TMemoryScreen::PushTerminate() { Queue.push_back({TWaitResult::Terminate, TEvent{}, {}}); }

TCell TMemoryScreen::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Cols || y >= Rows) return TCell{' ', 0};
    return Cells[size_t(y) * size_t(Cols) + size_t(x)];
}

std::string TMemoryScreen::Text(int x, int y, int len) const {
    std::string s;
    if (y < 0 || y >= Rows) return s;
    for (int i = 0; i < len; ++i) {
        int cx = x + i;
        // Columns left of the screen are skipped, so the result can be shorter than len and start
        // at column 0.
        if (cx < 0) continue;
        if (cx >= Cols) break;
        s.push_back(static_cast<char>(Cells[size_t(y) * size_t(Cols) + size_t(cx)].Char));
    }
    return s;
}

void TMemoryScreen::Fill(uint8_t c, uint8_t attr) { std::fill(Cells.begin(), Cells.end(), TCell{c, attr}); }

} // namespace tv
