#pragma once
// The screen back end on DOS: text memory, the BIOS's keyboard and a DOS mouse driver, for a
// program of the 32-bit DOS platform (dos32/). The screen is the one the BIOS shows: its mode's
// text memory (B8000h, or B0000h in the monochrome mode 7, which the framework then draws
// without colours), its size from the BIOS data area (80x25, 80x43, 80x50, 40 columns).

#include <cstdint>
#include <vector>

#include "tv/core/Backend.h"
#include "tv/dos/MouseTracker.h"

namespace tv {

class TDosScreen : public TScreenBackend {
public:
    // Keeps what DOS had on the screen (the video mode, the text, the cursor and its shape, the
    // blink bit), sets a text mode if DOS had none, turns blinking into bright backgrounds, hides
    // the cursor and starts the mouse where a driver answers. Only one may exist at a time.
    TDosScreen();
    // Gives all of it back.
    ~TDosScreen() override;
    TDosScreen(const TDosScreen&) = delete;
    TDosScreen& operator=(const TDosScreen&) = delete;

    TPoint Size() const override { return {Cols, Rows}; }
    bool HasColor() const override { return Colour; }
    void Write(int x, int y, const TCell* cells, int count) override;
    void SetCursor(int x, int y, bool visible) override;
    // Copies the cells that changed since the last Flush into text memory.
    void Flush() override;
    // Halts the processor (in real mode, interrupts on) between looks at the keyboard and the
    // mouse, until either has something or timeoutMs passed by the BIOS's tick count.
    TWaitResult WaitEvent(TEvent& ev, int timeoutMs) override;

    // The next Flush writes every cell, as if text memory held something else.
    void Invalidate() { Shown.assign(Shown.size(), 0xFFFF); }
    bool HasMouse() const { return Mouse; }

private:
    bool ReadKey(TEvent& ev);
    bool ReadMouse(TEvent& ev);
    void PlaceCursor();
    volatile uint16_t* Text() const;
    // The BIOS's ticks since the start, on over midnight (where its own count starts again).
    uint32_t Clock();

    int Cols = 80, Rows = 25;
    bool Colour = true;
    bool Mouse = false;
    bool ExtendedKeys = false;
    std::vector<uint16_t> Back, Shown;
    TMouseTracker MouseState;
    uint32_t ClockTicks = 0, LastBiosTicks = 0;
    // What the screen and its cursor should show, and what they do.
    int CursorX = 0, CursorY = 0;
    bool CursorOn = false;
    int ShownCursorX = -1, ShownCursorY = -1;
    int ShownCursorOn = -1;

    // DOS's screen, given back at the end.
    struct TKept {
        uint8_t Mode = 3;
        bool ModeSet = false;  // DOS had a graphics mode: a text mode was set, DOS's comes back
        bool Blink = true;
        uint16_t CursorShape = 0x0607;
        uint16_t CursorPosition = 0;
        std::vector<uint16_t> Cells;
    } Kept;
};

} // namespace tv
