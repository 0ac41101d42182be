/*
 * Moves one date and time between pcmon's record and the clocks: setting goes to the chip and BIOS
 * count first, then DOS's date and time, and reading asks DOS alone.
 */
#include "DosClocks.h"

#include "DosRuntime.h"
#include "machine/seam/PcConstants.h"
#include "pcmon/real16/ChipClock.h"

using namespace pc;

void SetClocks(const TRealInstant& When) {
    SetChipAndBiosCount(When);
    const pcmon::TDateTime& t = When.Time;
    const bool dosYear = t.Year >= dos::FirstYear;
    dosrt::Dos(uint16_t(dos::SetDate << 8), 0, uint16_t(dosYear ? t.Year : dos::FirstYear),
               uint16_t(dosYear ? (t.Month << 8 | t.Day) : 0x0101));
    dosrt::Dos(uint16_t(dos::SetTime << 8), 0, uint16_t(t.Hour << 8 | t.Minute), uint16_t(t.Second << 8 | When.Hundredths));
}

TRealInstant DosNow() {
    // The date again after the time: a midnight between the two reads is seen.
    rt16::TRegs date = dosrt::Dos(uint16_t(dos::GetDate << 8));
    rt16::TRegs time = dosrt::Dos(uint16_t(dos::GetTime << 8));
    const rt16::TRegs again = dosrt::Dos(uint16_t(dos::GetDate << 8));
    // If the date changed, the first time may belong to either side of midnight. The time read
    // after the second date goes with it: 23:59:59 on the 31st cannot be paired with the 1st.
    if (again.DX != date.DX) {
        date = again;
        time = dosrt::Dos(uint16_t(dos::GetTime << 8));
    }
    TRealInstant now;
    now.Time = pcmon::TDateTime{int16_t(date.CX), uint8_t(date.DX >> 8), uint8_t(date.DX), uint8_t(time.CX >> 8),
                                    uint8_t(time.CX), uint8_t(time.DX >> 8)};
    now.Hundredths = uint8_t(time.DX);
    return now;
}
