#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tv/term/Cp437.h"

namespace {

struct TGlyphCase {
    uint8_t Byte;
    char32_t Unicode;
    char Ascii;
};

// The glyphs the framework draws with: frames, shadows, scroll bars, markers.
const TGlyphCase Glyphs[] = {
    {0xDA, U'┌', '+'}, {0xBF, U'┐', '+'}, {0xC0, U'└', '+'}, {0xD9, U'┘', '+'},
    {0xC9, U'╔', '+'}, {0xBB, U'╗', '+'}, {0xC8, U'╚', '+'}, {0xBC, U'╝', '+'},
    {0xC4, U'─', '-'}, {0xB3, U'│', '|'}, {0xCD, U'═', '-'}, {0xBA, U'║', '|'},
    {0xC3, U'├', '+'}, {0xB4, U'┤', '+'}, {0xC5, U'┼', '+'}, {0xCE, U'╬', '+'},
    {0xDB, U'█', '#'}, {0xDC, U'▄', '#'}, {0xDF, U'▀', '#'}, {0xDD, U'▌', '#'}, {0xDE, U'▐', '#'},
    {0xB0, U'░', ':'}, {0xB1, U'▒', '#'}, {0xB2, U'▓', '#'},
    {0x18, U'↑', '^'}, {0x19, U'↓', 'v'}, {0x1A, U'→', '*'}, {0x1B, U'←', '*'},
    {0x1E, U'▲', '^'}, {0x1F, U'▼', 'v'}, {0x10, U'►', '>'}, {0x11, U'◄', '<'},
    {0xFE, U'■', '#'}, {0x07, U'•', '*'}, {0xAF, U'»', '>'}, {0xAE, U'«', '<'},
    {0xFA, U'·', '.'}, {0xF8, U'°', 'o'}, {0x00, U' ', ' '}, {0x7F, U'⌂', '?'},
    {0x82, U'é', 'e'}, {0x9A, U'Ü', 'U'}, {0xE1, U'ß', '?'}, {0xE3, U'π', '?'}, {0xFF, U'\u00A0', ' '},
};

TEST(Cp437, FrameworkGlyphsHaveTheirUnicodeAndAsciiStandIns) {
    for (const auto& g : Glyphs) {
        EXPECT_EQ(tv::Cp437ToUnicode(g.Byte), g.Unicode) << "byte " << int(g.Byte);
        EXPECT_EQ(tv::Cp437ToAscii(g.Byte), g.Ascii) << "byte " << int(g.Byte);
    }
}

TEST(Cp437, PrintableAsciiIsItself) {
    for (int c = 0x20; c < 0x7F; ++c) {
        EXPECT_EQ(tv::Cp437ToUnicode(uint8_t(c)), char32_t(c));
        EXPECT_EQ(tv::Cp437ToAscii(uint8_t(c)), char(c));
    }
}

// A slip in the table (a repeated or shifted row) shows as a duplicate or a control code.
TEST(Cp437, EveryByteHasItsOwnPrintableCodePoint) {
    std::set<char32_t> seen;
    for (int c = 1; c < 256; ++c) {
        const char32_t u = tv::Cp437ToUnicode(uint8_t(c));
        EXPECT_GE(u, U' ') << "byte " << c;
        EXPECT_FALSE(u >= 0x7F && u < 0xA0) << "byte " << c;
        EXPECT_TRUE(seen.insert(u).second) << "byte " << c << " repeats U+" << std::hex << unsigned(u);
        const char a = tv::Cp437ToAscii(uint8_t(c));
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "byte " << c;
    }
}

// The line-drawing letter of each line or corner has the same arms as the glyph: its Unicode
// name's single-line counterpart. A shifted row in the table shows as a wrong arm.
TEST(Cp437, LinesAndCornersDrawWithTheLetterOfTheSameShape) {
    // Single-line box glyphs and the letters VT100's set draws them with.
    const std::map<char32_t, char> single = {{0x2500, 'q'}, {0x2502, 'x'}, {0x250C, 'l'}, {0x2510, 'k'},
                                             {0x2514, 'm'}, {0x2518, 'j'}, {0x251C, 't'}, {0x2524, 'u'},
                                             {0x252C, 'w'}, {0x2534, 'v'}, {0x253C, 'n'}};
    // Arms of every box glyph of the code page: up, down, left, right, from the Unicode block's
    // layout (light, double and mixed forms share their shape).
    struct {
        uint8_t Byte;
        char32_t Shape;
    } boxes[] = {
        {0xB3, 0x2502}, {0xB4, 0x2524}, {0xB5, 0x2524}, {0xB6, 0x2524}, {0xB7, 0x2510}, {0xB8, 0x2510},
        {0xB9, 0x2524}, {0xBA, 0x2502}, {0xBB, 0x2510}, {0xBC, 0x2518}, {0xBD, 0x2518}, {0xBE, 0x2518},
        {0xBF, 0x2510}, {0xC0, 0x2514}, {0xC1, 0x2534}, {0xC2, 0x252C}, {0xC3, 0x251C}, {0xC4, 0x2500},
        {0xC5, 0x253C}, {0xC6, 0x251C}, {0xC7, 0x251C}, {0xC8, 0x2514}, {0xC9, 0x250C}, {0xCA, 0x2534},
        {0xCB, 0x252C}, {0xCC, 0x251C}, {0xCD, 0x2500}, {0xCE, 0x253C}, {0xCF, 0x2534}, {0xD0, 0x2534},
        {0xD1, 0x252C}, {0xD2, 0x252C}, {0xD3, 0x2514}, {0xD4, 0x2514}, {0xD5, 0x250C}, {0xD6, 0x250C},
        {0xD7, 0x253C}, {0xD8, 0x253C}, {0xD9, 0x2518}, {0xDA, 0x250C},
    };
    for (const auto& b : boxes) EXPECT_EQ(tv::Cp437ToAcs(b.Byte), single.at(b.Shape)) << "byte " << std::hex << int(b.Byte);
    // Shades, blocks and a few symbols; letters and digits have no line-drawing form.
    const std::pair<uint8_t, char> others[] = {{0xB0, 'a'}, {0xB1, 'a'}, {0xDB, '0'}, {0xFE, '0'}, {0xF8, 'f'},
                                               {0xF1, 'g'}, {0x1E, '-'}, {0x1F, '.'}, {0x10, '+'}, {0x11, ','},
                                               {'A', 0},    {'q', 0},    {'0', 0},    {0x80, 0}};
    for (const auto& [byte, letter] : others) EXPECT_EQ(tv::Cp437ToAcs(byte), letter) << "byte " << std::hex << int(byte);
}

} // namespace
