#pragma once
// The chip's own form of a field, as register B's DM and 24/12 bits choose it: what the emulated
// chip counts in and what a real PC's runners write when they set a chip. Freestanding, so the
// 16-bit programs include it too.

#include "machine/seam/PcConstants.h"

namespace pc {

// Packed BCD the way the chip counts in its BCD mode and the BIOS passes it on: nibbles above 9
// are not rejected but enter the sum as 10..15 (FFh gives 165), and for 100..255 the tens wrap
// modulo 16 (100 gives A0h, 160 gives 00h). The host's own reader rejects such nibbles instead,
// as a real chip's contents are checked there before a clock is set from them.
constexpr uint8_t BcdToBin(uint8_t B) { return uint8_t((B >> 4) * 10 + (B & 0x0F)); }
constexpr uint8_t BinToBcd(uint8_t V) { return uint8_t((((V / 10) & 0x0F) << 4) + V % 10); }

namespace cmos {

// Number (0..99) in the data mode register B selects.
constexpr uint8_t EncodeField(int Number, uint8_t B) {
    return (B & DM) ? uint8_t(Number) : BinToBcd(uint8_t(Number));
}

// An hour of the day (0..23) in B's data mode and hour form: 12-hour hours run 12, 1..11 with
// bit 7 for PM.
constexpr uint8_t EncodeHourField(int Hour, uint8_t B) {
    if (B & Hour24) return EncodeField(Hour, B);
    const int twelve = Hour % 12 == 0 ? 12 : Hour % 12;
    return uint8_t(EncodeField(twelve, B) | (Hour >= 12 ? HourPm : 0));
}

} // namespace cmos
} // namespace pc
