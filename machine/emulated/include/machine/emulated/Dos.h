#pragma once
// The DOS clock, INT 21h:
//   2Ah  CX = year, DH = month, DL = day, AL = day of the week (0 = Sunday).
//   2Bh  sets the date from CX, DH, DL: years 1980 to 2099, months 1 to 12, days up to the
//        month's length; AL = 00h, or FFh and nothing changed.
//   2Ch  CH = hour, CL = minute, DH = second, DL = hundredths.
//   2Dh  sets the time from CH, CL, DH, DL: hours to 23, minutes and seconds to 59, hundredths to
//        99; AL = 00h, or FFh and nothing changed.
// DOS keeps its date as a day count from 1 January 1980 and its time in the BIOS tick count, which
// it reads and sets through the machine's INT 1Ah 00h and 01h. Every midnight a 00h read reports
// moves the date on by a day; so midnights taken by other callers of 00h are lost to DOS.
// Setting the DOS date or time does not write the clock chip: the chip keeps its own time.
// Its calendar makes every fourth year a leap year, which matches the Gregorian calendar for the
// years 2Bh takes. Past 2099, reachable only by passing midnights, it goes on with that rule, so
// here 2100 has a 29 February that the Gregorian calendar does not have; the day count wraps
// after 65535 days.

#include <cstdint>

#include "machine/emulated/Pinned.h"
#include "machine/seam/Machine.h"

namespace pc {

class TDos : TPinned {
public:
    // Machine answers the INT 1Ah calls; the date starts Days1980 days after 1 January 1980.
    TDos(TMachine& Machine, uint16_t Days1980) : Bus(Machine), Days(Days1980) {}

    void Interrupt(TRegisters& Regs);

    // Moves the date by whole days, forwards or back, not before 1 January 1980.
    void MoveDays(int64_t Count);

private:
    void GetDate(TRegisters& Regs);
    void SetDate(TRegisters& Regs);
    void GetTime(TRegisters& Regs);
    void SetTime(TRegisters& Regs);
    // Reads the BIOS count and moves the date on by the midnights it reports.
    uint32_t ReadTicks();

    TMachine& Bus;
    uint16_t Days;
};

} // namespace pc
