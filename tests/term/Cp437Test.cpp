#include <gtest/gtest.h>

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
    {0x18, U'↑', '^'}, {0x19, U'↓', 'v'}, {0x1A, U'→', '>'}, {0x1B, U'←', '<'},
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

} // namespace
