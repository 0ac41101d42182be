#pragma once
// From a PC text attribute (background * 16 + foreground) to what a curses terminal can show.

#include <cstdint>

namespace tv {

// PC colour order is black, blue, green, cyan, red, magenta, brown, light gray (then the
// bright eight); curses puts red where the PC has blue and yellow where it has cyan.
int CursesColorOf(int pcColor);

struct TCursesStyle {
    int Fg = 7, Bg = 0;   // curses colour numbers; meaningless without colour
    bool Bold = false;
    bool Reverse = false;
    bool Dim = false;
    friend bool operator==(const TCursesStyle&, const TCursesStyle&) = default;
};

// colors: the terminal's colour count (COLORS). With 16 or more, bright foregrounds are
// colours 8-15; with fewer they are the dark colour in bold (so dark gray, 08h, is black in
// bold: bold is what picks the bright half on such terminals). The background's bright bit
// is ignored. Without colour, light-on-dark shows normal, dark-on-light reverse, a bright
// foreground bold, and dark gray on a darker background dim, as it is dimmer than light gray.
TCursesStyle StyleOfAttr(uint8_t attr, int colors, bool hasColor);

// Colour pairs, made on first use. At most 16 x 8 combinations exist. Pair 0 is either light
// gray on black already (zeroIsLightGray), or the terminal's own colours, and then light gray on
// black is made like any other. When the terminal runs out of pairs, pair 0 is used.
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
    int16_t Pairs[16][8] = {};   // 0: not made yet, -1: could not be made
};

} // namespace tv
