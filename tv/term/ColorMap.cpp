#include "tv/term/ColorMap.h"

namespace tv {

namespace {
constexpr int PcToCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Perceived brightness of the sixteen PC colours (0-255).
constexpr int Brightness[16] = {0, 19, 100, 119, 51, 70, 101, 170, 85, 104, 185, 204, 136, 155, 236, 255};
} // namespace

int CursesColorOf(int pcColor) {
    pcColor &= 15;
    return PcToCurses[pcColor & 7] + (pcColor & 8);
}

TCursesStyle StyleOfAttr(uint8_t attr, int colors, bool hasColor) {
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 7;
    TCursesStyle s;
    if (!hasColor) {
        s.Reverse = Brightness[bg] > Brightness[fg];
        s.Dim = fg == 8 && !s.Reverse;
        s.Bold = (fg & 8) != 0 && !s.Dim;
        return s;
    }
    s.Bg = CursesColorOf(bg);
    if (colors >= 16) {
        s.Fg = CursesColorOf(fg);
    } else {
        s.Fg = CursesColorOf(fg & 7);
        s.Bold = (fg & 8) != 0;
    }
    return s;
}

TColorPairs::TColorPairs(int maxPairs, TInitPair initPair, void* context, bool zeroIsLightGray)
    : MaxPairs(maxPairs), InitPair(initPair), Context(context), ZeroIsLightGray(zeroIsLightGray) {}

int TColorPairs::PairOf(int fg, int bg) {
    if (fg < 0 || fg > 15 || bg < 0 || bg > 7) return 0;
    if (ZeroIsLightGray && fg == 7 && bg == 0) return 0;
    int16_t& slot = Pairs[fg][bg];
    if (slot == 0) {
        if (Next < MaxPairs && InitPair(Context, Next, fg, bg)) slot = int16_t(Next++);
        else slot = -1;
    }
    return slot < 0 ? 0 : slot;
}

} // namespace tv
