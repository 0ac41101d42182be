#pragma once
// TMemoryScreen: a screen held in memory, for tests. Input is queued beforehand; waiting never
// blocks: an empty queue answers Timeout at once.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tv/core/Backend.h"

namespace tv {

class TMemoryScreen : public TScreenBackend {
public:
    TMemoryScreen(int cols, int rows, bool color = true);

    TPoint Size() const override { return {Cols, Rows}; }
    bool HasColor() const override { return Color; }
    void SetColor(bool Enable) { Color = Enable; }
    void Write(int x, int y, const TCell* cells, int count) override;
    void SetCursor(int x, int y, bool visible) override;
    void Flush() override { ++Flushes; }
    TWaitResult WaitEvent(TEvent& ev, int timeoutMs) override;

    // Queued input, answered by WaitEvent in order.
    void Push(const TEvent& ev);
    void PushKey(uint16_t keyCode);
    void PushMouse(uint16_t what, TPoint where, uint8_t buttons, bool dbl = false);
    // The screen takes the new size (its contents blank) when WaitEvent reaches this item.
    void PushResize(int cols, int rows);
    void PushTerminate();
    bool QueueEmpty() const { return Queue.empty(); }

    // A cell; outside the screen, a blank in attribute 0.
    TCell At(int x, int y) const;
    // The raw code-page bytes of len cells from (x, y), cut at the right edge.
    std::string Text(int x, int y, int len) const;
    TPoint CursorPos() const { return CursorAt; }
    bool CursorVisible() const { return CursorShown; }
    int FlushCount() const { return Flushes; }
    // The timeout of the most recent WaitEvent; WaitCount how many there were.
    int LastTimeoutMs() const { return LastTimeout; }
    int WaitCount() const { return Waits; }
    // How many cells Write has been given, to tell what a redraw touched.
    long CellsWritten() const { return Written; }
    // Fills the screen with c in attr, to see what a later draw covers.
    void Fill(uint8_t c, uint8_t attr);

private:
    struct TItem {
        TWaitResult Kind;
        TEvent Event;
        TPoint NewSize;
    };
    void Resize(int cols, int rows);

    int Cols, Rows;
    bool Color;
    std::vector<TCell> Cells;
    std::deque<TItem> Queue;
    TPoint CursorAt;
    bool CursorShown = false;
    int Flushes = 0;
    int LastTimeout = 0;
    int Waits = 0;
    long Written = 0;
};

} // namespace tv
