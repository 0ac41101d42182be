#pragma once
// From a PC text attribute (background * 16 + foreground) to what a curses terminal can show.

#include <cstdint>

namespace tv {

// PC colour order is black, blue, green, cyan, red, magenta, brown, light gray (then the
// bright eight); curses puts red where the PC has blue and yellow where it has cyan.
int CursesColorOf(int pcColor);

// The PC's own colour of each of its sixteen (0xRRGGBB), and the fixed entry of a 256-colour
// terminal's table (16-255: the 6x6x6 cube and the gray ramp) nearest to it. The sixteen entries
// below 16 come from the terminal's theme and are never used for it.
uint32_t PcRgbOf(int pcColor);
int Nearest256Of(uint32_t rgb);

struct TCursesStyle {
    int Fg = 7, Bg = 0;   // curses colour numbers; meaningless without colour
    bool Bold = false;
    bool Reverse = false;
    bool Dim = false;
    friend bool operator==(const TCursesStyle&, const TCursesStyle&) = default;
};

// colors: the terminal's colour count (COLORS). With 256 or more, each PC colour is its nearest
// fixed entry (16-255), so the screen looks as on a PC whatever the terminal's theme. With 16,
// the terminal's own colours, bright foregrounds being colours 8-15; with fewer they are the dark colour in bold (so dark gray, 08h, is black in
// bold: bold is what picks the bright half on such terminals). The background's bright bit
// is ignored. Without colour, light-on-dark shows normal, dark-on-light reverse, a bright
// foreground bold, and dark gray on a darker background dim, as it is dimmer than light gray.
TCursesStyle StyleOfAttr(uint8_t attr, int colors, bool hasColor);

// Colour pairs of curses colours (0-255), made on first use. The screen uses at most 16
// foregrounds and 8 backgrounds, so at most 16 x 16 of any colours are kept. Pair 0 is either
// light gray on black (curses' 7 on 0) already (zeroIsLightGray), or the terminal's own colours,
// and then light gray on black is made like any other. When the terminal runs out of pairs, or
// more colours come than are kept, pair 0 is used.
class TColorPairs {
public:
    using TInitPair = bool (*)(void* context, int pair, int fg, int bg);
    TColorPairs(int maxPairs, TInitPair initPair, void* context, bool zeroIsLightGray = true);

    int PairOf(int fg, int bg);
    int Made() const { return Next - 1; }

private:
    int MaxPairs;
    TInitPair InitPair;
    void* Context;
    bool ZeroIsLightGray;
    int Next = 1;
    static constexpr int Kept = 16;
    int8_t FgSlot[256], BgSlot[256];   // a colour's row or column in Pairs, or -1
    int FgSlots = 0, BgSlots = 0;
    int16_t Pairs[Kept][Kept] = {};    // 0: not made yet, -1: could not be made
};

} // namespace tv
