#pragma once
// Packed-BCD conversions of one byte, used only where the BIOS and the CMOS chip meet plain integers.

#include <cstdint>

namespace services {

// Nibbles above 9 are not rejected: they enter the sum as 10..15, so FFh gives 165.
constexpr uint8_t BcdToBin(uint8_t B) {
    return uint8_t((B >> 4) * 10 + (B & 0x0F));
}

// For 100..255 the tens count wraps modulo 16 (100 gives A0h, 160 gives 00h, 255 gives 95h).
constexpr uint8_t BinToBcd(uint8_t V) {
    return uint8_t((((V / 10) & 0x0F) << 4) + V % 10);
}

} // namespace services
