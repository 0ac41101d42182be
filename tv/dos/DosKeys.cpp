#include "tv/dos/DosKeys.h"

#include "tv/core/Event.h"

namespace tv {

namespace {

// The characters a terminal sends for a key of its own, whatever the scan code the BIOS gives
// with them (Ctrl+M is Enter there, Ctrl+H Backspace, Ctrl+[ Esc).
struct TCharKey {
    uint8_t Char;
    uint16_t Code;
};
constexpr TCharKey CharKeys[] = {
    {'\r', kbEnter}, {'\n', kbEnter}, {'\t', kbTab}, {0x08, kbBack}, {0x7F, kbBack}, {0x1B, kbEsc},
};

// The enhanced keyboard's mark: the character of the grey cursor keys (48E0h for the grey Up),
// and the scan code of the keypad's Enter and slash (E00Dh, E02Fh).
constexpr uint8_t GreyKey = 0xE0;

} // namespace

uint16_t KeyCodeOfBios(uint16_t biosKey) {
    uint8_t scan = uint8_t(biosKey >> 8), ch = uint8_t(biosKey);
    if (ch == GreyKey && scan != 0) ch = 0; // the grey keys are their keypad twins
    // An extended key (function and cursor keys, Alt and a letter, Shift+Tab): the framework's
    // codes are the BIOS's own.
    if (ch == 0) return uint16_t(scan << 8);
    for (const TCharKey& k : CharKeys)
        if (k.Char == ch) return k.Code;
    if (ch <= 26) return CtrlLetter(char('A' + ch - 1));
    // A typed character: the terminal knows its scan code only for letters, digits and space
    // (the keypad's digits are the row's, the keypad's Enter the main one).
    if (ch >= 0x20 && ch < 0x7F) return KeyCodeOf(char(ch));
    return 0;
}

} // namespace tv
