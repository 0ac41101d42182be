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
    int InFd = 0, OutFd = 1;
    FILE* InFile = nullptr;    // curses reads and writes through these
    FILE* OutFile = nullptr;
    bool OwnFiles = false;     // made for descriptors other than standard input and output
    termios Saved{};           // the modes from before curses started
    bool HaveSaved = false;
    SCREEN* Screen = nullptr;
    bool Active = false;
    std::unique_ptr<TSignalGuard> Guard;

    // Drawing: what the framework wrote, and what curses was last given.
    int Width = 0, Height = 0;
    std::vector<TCell> Back, Front;
    bool FrontValid = false;
    std::vector<cchar_t> Run;   // one row's changed cells, sized with the screen
    wchar_t Glyph[256] = {};
    attr_t GlyphAttr[256] = {};   // A_ALTCHARSET for the terminal's line-drawing set
    bool Color = false;
    int Colors = 0;
    std::unique_ptr<TColorPairs> Pairs;
    TPoint CursorAt;
    bool CursorVisible = false;
    bool CursorShown = false;   // what curses was last told

    // Input.
    bool Utf8 = false;   // the locale's character set
    TInputDecoder Decoder;
    bool InputLeft = false;   // a bounded read stopped with keys still in curses' queue
    bool Mouse = false;

    // Another job has the terminal's foreground, found while the stops were held: nothing is drawn
    // or read until the program has the terminal again, and then all of it is drawn anew.
    bool Away = false;
    bool CameBack = false;   // the wait looks at the size once more

    void Start();
    void Stop();
    void Release();   // curses' screen and the files made for it
    // After a stop: the program's terminal modes and screen again, all of it drawn anew.
    void TakeTerminalAgain();
    // True while the terminal is to be left alone (see Away); takes it again on the way back.
    bool LeaveTerminalAlone();
    void SetUpGlyphs();
    void SetUpKeys();
    void FollowSize();
    bool TakeNewSize();   // true when the terminal's size (bounded) changed
    void ReadAll(bool& resized, int& count);
    int ReadOne(wint_t& ch);   // wget_wch's answer: a character (OK), a key (KEY_CODE_YES) or ERR
    void ReadMouse(int64_t nowMs);
};

// A terminal's size within the framework's bound (MaxScreenColumns x MaxScreenRows).
TPoint BoundedScreenSize(int cols, int rows);

// Milliseconds of a steady clock.
int64_t SteadyMs();

} // namespace tv
