#pragma once
// What the PC's registers, ports and calls mean: the one place both sides of the seam take them from.

#include <stdint.h>

namespace pc {

// Ports.
inline constexpr uint16_t CmosIndexPort = 0x70;
inline constexpr uint16_t CmosDataPort = 0x71;
inline constexpr uint16_t PostCodePort = 0x80; // unused by any device: a write is a bus-speed pause
inline constexpr uint8_t NmiMaskBit = 0x80;    // bit 7 of a byte written to the index port

// The slave interrupt controller: the chip's interrupt is its IRQ 8, bit 0 of its request
// register, which an OCW3 selects for reading from its command port.
namespace pic {
inline constexpr uint16_t SlaveCommandPort = 0xA0;
inline constexpr uint16_t SlaveMaskPort = 0xA1; // a set bit masks its line
inline constexpr uint8_t Ocw3ReadIrr = 0x0A;
inline constexpr uint8_t Irq8Bit = 0x01;
} // namespace pic

// Interrupt vectors.
inline constexpr uint8_t BiosClockVector = 0x1A;
inline constexpr uint8_t DosVector = 0x21;
inline constexpr uint8_t MultiplexVector = 0x2F;

// The MC146818's register file.
namespace cmos {
enum : uint8_t {
    RegSeconds = 0x00, RegSecondsAlarm = 0x01, RegMinutes = 0x02, RegMinutesAlarm = 0x03,
    RegHours = 0x04, RegHoursAlarm = 0x05, RegDayOfWeek = 0x06, RegDayOfMonth = 0x07,
    RegMonth = 0x08, RegYear = 0x09, RegA = 0x0A, RegB = 0x0B, RegC = 0x0C, RegD = 0x0D,
    RegCentury = 0x32, // by convention of the PC's CMOS layout, not of the chip
};
enum : uint8_t { // register A
    UIP = 0x80, DividerMask = 0x70, DividerRun = 0x20, RateMask = 0x0F,
    Rate1024Hz = 0x06, // the rate a PC's BIOS sets
};
enum : uint8_t { // register B
    SET = 0x80, PIE = 0x40, AIE = 0x20, UIE = 0x10, SQWE = 0x08, DM = 0x04, Hour24 = 0x02, DSE = 0x01,
};
enum : uint8_t { // register C
    IRQF = 0x80, PF = 0x40, AF = 0x20, UF = 0x10,
};
enum : uint8_t { // register D
    VRT = 0x80, // valid RAM and time
};
inline constexpr uint8_t HourPm = 0x80;       // bit 7 of the hours in 12-hour form
inline constexpr uint8_t AlarmAnyValue = 0xC0; // an alarm byte of C0h..FFh matches every value
inline constexpr uint8_t RegisterCount = 128;
inline constexpr uint8_t IndexMask = RegisterCount - 1; // the bits of an index the chip decodes
// The two centuries the BIOS date services write into the century byte.
inline constexpr uint8_t Century19 = 19, Century20 = 20;
// Two-digit years from the pivot on belong to the 1900s, those below it to the 2000s.
inline constexpr int CenturyPivot = 80;
constexpr uint8_t CenturyOfYear(int TwoDigitYear) { return TwoDigitYear < CenturyPivot ? Century20 : Century19; }
} // namespace cmos

// INT 1Ah and the timer tick it counts.
namespace bios {
enum : uint8_t {
    ReadCount = 0x00, SetCount = 0x01, ReadTime = 0x02, SetTime = 0x03, ReadDate = 0x04, SetDate = 0x05,
};
inline constexpr int64_t TimerHz = 1193182;      // the interval timer's input clock
inline constexpr int64_t TimerDivisor = 65536;   // channel 0 counts the full 16 bits
inline constexpr uint32_t TicksPerDay = 0x1800B0; // the count restarts here at midnight
inline constexpr uint8_t MostMidnights = 0xFF;    // AL of a count read holds at most this many
} // namespace bios

// INT 21h, the DOS clock.
namespace dos {
enum : uint8_t { GetDate = 0x2A, SetDate = 0x2B, GetTime = 0x2C, SetTime = 0x2D };
enum : uint8_t { Accepted = 0x00, Refused = 0xFF };
inline constexpr int FirstYear = 1980, LastYear = 2099;

// DOS's own conversions between the tick count and hundredths since midnight: 59659 / (5 x 65536)
// is its fraction for 100 / 18.2065 ticks.
inline constexpr uint32_t TickFactorNumerator = 59659;
inline constexpr uint32_t TickFactorDenominator = 5 * 65536;
constexpr uint32_t HundredthsFromTicks(uint32_t Ticks) {
    return uint32_t(uint64_t(Ticks) * TickFactorDenominator / TickFactorNumerator);
}
constexpr uint32_t TicksFromHundredths(uint32_t Hundredths) {
    return uint32_t(uint64_t(Hundredths) * TickFactorNumerator / TickFactorDenominator);
}
// The first tick count that HundredthsFromTicks turns into Hundredths or more.
constexpr uint64_t FirstTicksReaching(uint64_t Hundredths) {
    return (Hundredths * TickFactorNumerator + TickFactorDenominator - 1) / TickFactorDenominator;
}
// Ticks from Count until DOS's seconds next change; the restart at midnight makes 00.
constexpr uint32_t TicksToNextSecond(uint32_t Count) {
    Count %= bios::TicksPerDay;
    const uint64_t next = uint64_t(HundredthsFromTicks(Count) / 100 + 1) * 100;
    const uint64_t target = FirstTicksReaching(next);
    return uint32_t((target < bios::TicksPerDay ? target : bios::TicksPerDay) - Count);
}
} // namespace dos

// INT 2Fh, POWER.EXE.
namespace power {
inline constexpr uint16_t InstallCheck = 0x5400;
inline constexpr uint16_t StateFunction = 0x5401;
enum : uint8_t { GetState = 0x00, SetState = 0x01 }; // in BH
inline constexpr uint8_t StateReservedBits = 0xFC;  // a state to set has them clear
inline constexpr uint16_t Signature = 0x504D;        // "PM" in BX
inline constexpr uint16_t Success = 0x0000;          // in AX with CF clear
inline constexpr uint16_t ErrorNoFunction = 0x0001;  // in AX with CF
inline constexpr uint16_t ErrorBadState = 0x0087;    // in AX with CF
enum : uint8_t { StateDeactivated = 0x00, StateStd = 0x02, StateAdv = 0x03 };
} // namespace power

} // namespace pc
