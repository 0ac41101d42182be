#pragma once
// The terminal screen's state, shared by its start-up, drawing and input files. Includes curses,
// so only the back end's own sources include it.

#include <curses.h>
#include <memory>
#include <termios.h>
#include <vector>

#include "tv/term/ColorMap.h"
#include "tv/term/InputDecoder.h"
#include "tv/term/SignalGuard.h"
#include "tv/term/TerminalScreen.h"

namespace tv {

struct TTerminalScreen::TImpl {
    SCREEN* Screen = nullptr;
    bool Active = false;
    std::unique_ptr<TSignalGuard> Guard;

    // Drawing: what the framework wrote, and what curses was last given.
    int Width = 0, Height = 0;
    std::vector<TCell> Back, Front;
    bool FrontValid = false;
    wchar_t Glyph[256] = {};
    bool Color = false;
    int Colors = 0;
    std::unique_ptr<TColorPairs> Pairs;
    TPoint CursorAt;
    bool CursorVisible = false;
    bool CursorShown = false;   // what curses was last told

    // Input.
    TInputDecoder Decoder;
    bool Mouse = false;

    void Start();
    void Stop();
    void SetUpGlyphs();
    void SetUpKeys();
    void FollowSize();
    void ReadAll(bool& resized, int& count);
    void ReadMouse(int64_t nowMs);
};

// Milliseconds of a steady clock.
int64_t SteadyMs();

} // namespace tv
