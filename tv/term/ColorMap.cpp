#include "tv/term/ColorMap.h"

#include <array>
#include <cstring>

namespace tv {

namespace {
constexpr int PcToCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint32_t PcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The fixed part of the 256-colour table, as xterm defines it: 16-231 a cube of six levels a
// channel, 232-255 a ramp of grays.
constexpr int CubeLevel[6] = {0, 95, 135, 175, 215, 255};
constexpr uint32_t RgbOf256(int entry) {
    if (entry >= 232) {
        const uint32_t g = uint32_t(8 + 10 * (entry - 232));
        return g << 16 | g << 8 | g;
    }
    const int i = entry - 16;
    return uint32_t(CubeLevel[i / 36]) << 16 | uint32_t(CubeLevel[i / 6 % 6]) << 8 | uint32_t(CubeLevel[i % 6]);
}

constexpr int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) {
        const int x = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        d += x * x;
    }
    return d;
}

constexpr int Nearest256(uint32_t rgb) {
    int best = 16;
    for (int e = 17; e < 256; ++e)
        if (Distance(RgbOf256(e), rgb) < Distance(RgbOf256(best), rgb)) best = e;
    return best;
}

constexpr auto PcTo256 = [] {
    std::array<int, 16> t{};
    for (int c = 0; c < 16; ++c) t[size_t(c)] = Nearest256(PcRgb[c]);
    return t;
}();

// Perceived brightness of the sixteen PC colours (0-255).
constexpr int Brightness[16] = {0, 19, 100, 119, 51, 70, 101, 170, 85, 104, 185, 204, 136, 155, 236, 255};
} // namespace

uint32_t PcRgbOf(int pcColor) { return PcRgb[pcColor & 15]; }

int Nearest256Of(uint32_t rgb) { return Nearest256(rgb); }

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
    if (colors >= 256) {
        s.Fg = PcTo256[size_t(fg)];
        s.Bg = PcTo256[size_t(bg)];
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
    : MaxPairs(maxPairs), InitPair(initPair), Context(context), ZeroIsLightGray(zeroIsLightGray) {
    std::memset(FgSlot, -1, sizeof FgSlot);
    std::memset(BgSlot, -1, sizeof BgSlot);
}

int TColorPairs::PairOf(int fg, int bg) {
    if (fg < 0 || fg > 255 || bg < 0 || bg > 255) return 0;
    if (ZeroIsLightGray && fg == 7 && bg == 0) return 0;
    auto slotOf = [](int8_t* slots, int& used, int colour) {
        if (slots[colour] < 0 && used < Kept) slots[colour] = int8_t(used++);
        return slots[colour];
    };
    const int row = slotOf(FgSlot, FgSlots, fg), column = slotOf(BgSlot, BgSlots, bg);
    if (row < 0 || column < 0) return 0;
    int16_t& slot = Pairs[row][column];
    if (slot == 0) {
        if (Next < MaxPairs && InitPair(Context, Next, fg, bg)) slot = int16_t(Next++);
        else slot = -1;
    }
    return slot < 0 ? 0 : slot;
}

} // namespace tv
