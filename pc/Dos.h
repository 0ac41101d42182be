#pragma once
// The DOS clock, INT 21h:
//   2Ah  CX = year, DH = month, DL = day, AL = day of the week (0 = Sunday).
//   2Bh  sets the date from CX, DH, DL: years 1980 to 2099, months 1 to 12, days up to the
//        month's length; AL = 00h, or FFh and nothing changed.
//   2Ch  CH = hour, CL = minute, DH = second, DL = hundredths.
//   2Dh  sets the time from CH, CL, DH, DL: hours to 23, minutes and seconds to 59, hundredths to
//        99; AL = 00h, or FFh and nothing changed.
// DOS keeps its date as a day count from 1 January 1980 and its time in the BIOS tick count, which
// it reads and sets through the BIOS's own INT 1Ah 00h and 01h. Every midnight a 00h read reports
// moves the date on by a day; so midnights taken by other callers of 00h are lost to DOS.
// Setting the DOS date or time does not write the clock chip: the chip keeps its own time.
// Past 2099 (reachable only by passing midnights) the date runs on with every fourth year a leap
// year, as DOS counts, until the day count wraps after 65535 days.

#include <cstdint>

#include "pc/Bios.h"
#include "pc/Machine.h"

namespace pc {

class TDos {
public:
    static constexpr int FirstYear = 1980, LastYear = 2099;

    TDos(TBios& bios, uint16_t days1980) : Bios(bios), Days(days1980) {}

    void Interrupt(TRegisters& regs);

    // DOS's conversions between ticks and hundredths of a second since midnight.
    static uint32_t HundredthsFromTicks(uint32_t ticks);
    static uint32_t TicksFromHundredths(uint32_t hundredths);

private:
    void GetDate(TRegisters& regs);
    void SetDate(TRegisters& regs);
    void GetTime(TRegisters& regs);
    void SetTime(TRegisters& regs);
    // Reads the BIOS count and moves the date on by the midnights it reports.
    uint32_t ReadTicks();

    TBios& Bios;
    uint16_t Days;
};

} // namespace pc
