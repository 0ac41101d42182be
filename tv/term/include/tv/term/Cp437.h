#pragma once
// The framework's glyphs are bytes of code page 437; the terminal shows Unicode.

#include <cstdint>

namespace tv {

// The Unicode code point a code-page-437 byte stands for (0 is drawn as a blank).
char32_t Cp437ToUnicode(uint8_t c);
// The letter of the terminal's line-drawing set (curses' ACS, as VT100 names them) that draws
// a code-page-437 byte, or 0 when the set has nothing like it. Double lines draw as single.
char Cp437ToAcs(uint8_t c);
// A printable ASCII stand-in, for terminals whose locale cannot show the Unicode glyph.
char Cp437ToAscii(uint8_t c);

} // namespace tv
