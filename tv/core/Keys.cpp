/*
 * Converts between characters and key codes, which hold the scan code in the high byte and the
 * character in the low one.
 */
#include "tv/core/Event.h"

#include <cctype>

namespace tv {

uint8_t ScanCodeOf(char c) {
    // The cast matters because std::isalpha is undefined for negative values.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return LetterScan[std::toupper(u) - 'A'];
    // The digit 5 gives 0x02 + 4 = 0x06.
    if (c >= '1' && c <= '9') return uint8_t(0x02 + (c - '1'));
    if (c == '0') return 0x0B;
    if (c == ' ') return uint8_t(kbSpace >> 8);
    return 0;
}

uint16_t GetAltCode(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return AltLetter(char(std::toupper(u)));
    // Alt+digits have scan codes of their own, 78h for 1 up to 81h for 0.
    if (c >= '1' && c <= '9') return uint16_t((0x78 + (c - '1')) << 8);
    if (c == '0') return 0x8100;
    return 0;
}

char GetAltChar(uint16_t keyCode) {
    // Alt codes have a zero low byte, so anything else is refused.
    if ((keyCode & 0xFF) != 0) return 0;
    uint8_t scan = uint8_t(keyCode >> 8);
    for (int i = 0; i < 26; ++i)
        if (LetterScan[i] == scan) return char('A' + i);
    // 0x7A00 has scan code 0x7A and gives '3'.
    if (scan >= 0x78 && scan <= 0x80) return char('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    return 0;
}

uint16_t KeyCodeOf(char c) {
    return uint16_t(ScanCodeOf(c) << 8 | static_cast<unsigned char>(c));
}

} // namespace tv
