#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "tv/term/ColorMap.h"

namespace {

TEST(ColorMap, PcColoursSwapBlueWithRedAndCyanWithBrown) {
    const int curses[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(tv::CursesColorOf(pc), curses[pc]) << "PC colour " << pc;
}

struct TStyleCase {
    uint8_t Attr;
    int Colors;
    bool HasColor;
    tv::TCursesStyle Want;
};

const TStyleCase Styles[] = {
    // 256 colours: the fixed entries nearest to the PC's colours, whatever the theme.
    {0x1F, 256, true, {231, 19, false, false}},   // white on blue
    {0x74, 256, true, {124, 248, false, false}},  // red on light gray
    {0x30, 256, true, {16, 37, false, false}},    // black on cyan
    {0x9F, 256, true, {231, 19, false, false}},   // background bit 3 ignored
    {0x08, 256, true, {240, 16, false, false}},   // dark gray of the black-and-white palette
    {0x6E, 32767, true, {227, 130, false, false}},  // yellow on brown, on a terminal of more
    // 16 colours: the terminal's own; bright foregrounds are colours of their own.
    {0x1F, 16, true, {15, 4, false, false}},
    {0x1E, 16, true, {11, 4, false, false}},    // yellow on blue
    {0x74, 16, true, {1, 7, false, false}},
    {0x30, 16, true, {0, 6, false, false}},
    {0x9F, 16, true, {15, 4, false, false}},
    {0x08, 16, true, {8, 0, false, false}},
    {0x08, 88, true, {8, 0, false, false}},     // 88 colours: too few for the table, its own 16
    // Eight colours: the dark colour in bold.
    {0x1F, 8, true, {7, 4, true, false}},
    {0x2E, 8, true, {3, 2, true, false}},       // yellow on green: bold brown
    {0x47, 8, true, {7, 1, false, false}},
    {0xCE, 8, true, {3, 1, true, false}},
    {0x08, 8, true, {0, 0, true, false}},       // dark gray: black in bold
    {0x78, 8, true, {0, 7, true, false}},
    // No colour: by brightness.
    {0x07, 0, false, {7, 0, false, false}},
    {0x0F, 0, false, {7, 0, true, false}},
    {0x70, 0, false, {7, 0, false, true}},
    {0x1F, 0, false, {7, 0, true, false}},      // white on blue reads as light on dark
    {0x30, 0, false, {7, 0, false, true}},      // black on cyan reads as dark on light
    {0x71, 0, false, {7, 0, false, true}},
    {0x78, 0, false, {7, 0, true, true}},
    {0x08, 0, false, {7, 0, false, false, true}},   // dark gray: dimmer than light gray, not bolder
    {0x8F, 0, false, {7, 0, true, false}},
};

// Each PC colour's nearest fixed entry, worked out by hand: the cube's levels are 0, 95, 135, 175,
// 215 and 255 (AAh is nearest 175, 55h nearest 95), the grays 8 + 10n from entry 232 (AAAAAAh is
// nearest 168, entry 248; 555555h nearest 88, entry 240).
TEST(ColorMap, PcColoursOnTheFixedPartOfThe256Table) {
    const int want[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(tv::Nearest256Of(tv::PcRgbOf(pc)), want[pc]) << "PC colour " << pc;
        EXPECT_EQ(tv::StyleOfAttr(uint8_t(pc), 256, true).Fg, want[pc]) << "PC colour " << pc;
    }
}

TEST(ColorMap, AttributesBecomeCursesStyles) {
    for (const auto& c : Styles) {
        const tv::TCursesStyle got = tv::StyleOfAttr(c.Attr, c.Colors, c.HasColor);
        EXPECT_EQ(got, c.Want) << "attr " << std::hex << int(c.Attr) << " colours " << std::dec << c.Colors
                               << ": fg " << got.Fg << " bg " << got.Bg << " bold " << got.Bold << " reverse "
                               << got.Reverse << " dim " << got.Dim;
    }
}

struct TPairLog {
    std::map<int, std::pair<int, int>> Made;
    static bool Init(void* self, int pair, int fg, int bg) {
        static_cast<TPairLog*>(self)->Made[pair] = {fg, bg};
        return true;
    }
};

TEST(ColorPairs, MadeOnFirstUseAndReused) {
    TPairLog log;
    tv::TColorPairs pairs(256, TPairLog::Init, &log);
    EXPECT_TRUE(log.Made.empty());
    const int a = pairs.PairOf(15, 4);
    const int b = pairs.PairOf(0, 6);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, a);
    EXPECT_EQ(pairs.PairOf(15, 4), a);
    EXPECT_EQ(log.Made.size(), 2u);
    EXPECT_EQ(log.Made[a], std::make_pair(15, 4));
    EXPECT_EQ(log.Made[b], std::make_pair(0, 6));
    // Light gray on black is curses' pair 0 already.
    EXPECT_EQ(pairs.PairOf(7, 0), 0);
    EXPECT_EQ(log.Made.size(), 2u);

    // Where pair 0 is the terminal's own colours, light gray on black is made too.
    TPairLog own;
    tv::TColorPairs ownPairs(256, TPairLog::Init, &own, false);
    const int gray = ownPairs.PairOf(7, 0);
    EXPECT_NE(gray, 0);
    EXPECT_EQ(own.Made[gray], std::make_pair(7, 0));
    EXPECT_EQ(ownPairs.PairOf(7, 0), gray);
}

TEST(ColorPairs, AllCombinationsFitIn128AndOutOfRangeIsPairZero) {
    TPairLog log;
    tv::TColorPairs pairs(32767, TPairLog::Init, &log);
    std::map<int, int> seen;
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) ++seen[pairs.PairOf(fg, bg)];
    EXPECT_EQ(pairs.Made(), 127);
    EXPECT_EQ(seen.size(), 128u);
    for (const auto& [pair, uses] : seen) EXPECT_EQ(uses, 1) << "pair " << pair;
    EXPECT_EQ(pairs.PairOf(256, 0), 0);
    EXPECT_EQ(pairs.PairOf(0, -1), 0);
    EXPECT_EQ(pairs.PairOf(-1, -1), 0);
    EXPECT_EQ(pairs.Made(), 127);
    // A seventeenth foreground is one more than a screen uses: pair 0.
    EXPECT_EQ(pairs.PairOf(16, 0), 0);
    EXPECT_EQ(pairs.Made(), 127);

    // Pair 0 the terminal's own: all 128 are made, none is pair 0.
    tv::TColorPairs ownPairs(32767, TPairLog::Init, &log, false);
    std::map<int, int> ownSeen;
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) ++ownSeen[ownPairs.PairOf(fg, bg)];
    EXPECT_EQ(ownPairs.Made(), 128);
    EXPECT_EQ(ownSeen.size(), 128u);
    EXPECT_EQ(ownSeen.count(0), 0u);
}

TEST(ColorPairs, ColoursOfThe256Table) {
    TPairLog log;
    tv::TColorPairs pairs(32767, TPairLog::Init, &log, false);
    const int blueOnGray = pairs.PairOf(19, 248);
    const int whiteOnBlue = pairs.PairOf(231, 19);
    EXPECT_NE(blueOnGray, 0);
    EXPECT_NE(whiteOnBlue, blueOnGray);
    EXPECT_EQ(pairs.PairOf(19, 248), blueOnGray);
    EXPECT_EQ(log.Made[blueOnGray], std::make_pair(19, 248));
    EXPECT_EQ(log.Made[whiteOnBlue], std::make_pair(231, 19));
    // The screen's 16 x 8 as 256-table entries: each its own pair.
    std::map<int, int> seen;
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
            const tv::TCursesStyle st = tv::StyleOfAttr(uint8_t(bg * 16 + fg), 256, true);
            ++seen[pairs.PairOf(st.Fg, st.Bg)];
        }
    EXPECT_EQ(seen.size(), 128u);
    EXPECT_EQ(seen.count(0), 0u);
}

TEST(ColorPairs, ExhaustedTerminalFallsBackToPairZero) {
    TPairLog log;
    tv::TColorPairs pairs(3, TPairLog::Init, &log);   // pairs 1 and 2 only
    EXPECT_EQ(pairs.PairOf(1, 0), 1);
    EXPECT_EQ(pairs.PairOf(2, 0), 2);
    EXPECT_EQ(pairs.PairOf(3, 0), 0);
    EXPECT_EQ(pairs.PairOf(1, 0), 1);
    EXPECT_EQ(log.Made.size(), 2u);

    tv::TColorPairs refusing(64, [](void*, int, int, int) { return false; }, nullptr);
    EXPECT_EQ(refusing.PairOf(1, 2), 0);
    EXPECT_EQ(refusing.Made(), 0);
}

} // namespace
