#pragma once
// The chip's own form of a field, as register B's DM and 24/12 bits choose it: what the emulated
// chip counts in, what a real PC's runners write when they set a chip and how they read it back.
// Freestanding, so the 16-bit programs include it too.

#include "machine/seam/PcConstants.h"

namespace pc {

// Packed BCD the way the chip counts in its BCD mode and the BIOS passes it on: nibbles above 9
// are not rejected but enter the sum as 10..15 (FFh gives 165), and for 100..255 the tens wrap
// modulo 16 (100 gives A0h, 160 gives 00h). The host's own reader rejects such nibbles instead,
// as a real chip's contents are checked there before a clock is set from them.
constexpr uint8_t BcdToBin(uint8_t B) { return uint8_t((B >> 4) * 10 + (B & 0x0F)); }
constexpr uint8_t BinToBcd(uint8_t V) { return uint8_t((((V / 10) & 0x0F) << 4) + V % 10); }
// Packed BCD as a real chip's reader takes it: -1 for a nibble above 9.
constexpr int CheckedBcdToBin(uint8_t B) { return (B >> 4) > 9 || (B & 0x0F) > 9 ? -1 : (B >> 4) * 10 + (B & 0x0F); }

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

// A field read back in the data mode B selects: binary as it stands, BCD checked (-1 for a
// nibble above 9).
constexpr int DecodeField(uint8_t Value, uint8_t B) { return (B & DM) ? Value : CheckedBcdToBin(Value); }

// The hour of the day of a 12-hour hour (12, 1..11) and its PM bit: 12 AM is 0, PM adds 12.
constexpr int HourOfDay(int TwelveHour, bool Pm) { return TwelveHour % 12 + (Pm ? 12 : 0); }

// An hour field read back, the inverse of EncodeHourField: 0..23, or -1 when Value is no hour
// of B's form (12-hour hours run 1..12).
constexpr int DecodeHourField(uint8_t Value, uint8_t B) {
    if (B & Hour24) {
        const int hour = DecodeField(Value, B);
        return hour <= 23 ? hour : -1;
    }
    const int twelve = DecodeField(uint8_t(Value & ~HourPm), B);
    return twelve >= 1 && twelve <= 12 ? HourOfDay(twelve, (Value & HourPm) != 0) : -1;
}

// The date and time T (Year, Month, Day, Hour, Minute, Second) and the day of the week Weekday
// (1..7, Sunday first) into the chip's fields in B's form, seconds to century byte, each through
// Write(Register, Value). The caller holds SET in register B around it.
template <class TTime, class TWrite>
constexpr void WriteTimeFields(uint8_t B, const TTime& T, int Weekday, TWrite Write) {
    Write(RegSeconds, EncodeField(T.Second, B));
    Write(RegMinutes, EncodeField(T.Minute, B));
    Write(RegHours, EncodeHourField(T.Hour, B));
    Write(RegDayOfWeek, EncodeField(Weekday, B));
    Write(RegDayOfMonth, EncodeField(T.Day, B));
    Write(RegMonth, EncodeField(T.Month, B));
    Write(RegYear, EncodeField(T.Year % 100, B));
    Write(RegCentury, EncodeField(T.Year / 100, B));
}

} // namespace cmos
} // namespace pc
