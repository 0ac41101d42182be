/*
 * Serves DOS's date and time calls from a day count since 1980 kept here and the BIOS's tick
 * count, fetched by interrupt through the bus. Reading the ticks also collects the midnights
 * passed, so each accepted call does it before using or replacing the date or the count. A refused
 * date or time changes AL only.
 */
#include "machine/emulated/Dos.h"

#include <algorithm>

#include "machine/rules/Calendar.h"
#include "machine/rules/DosRules.h"

namespace pc {

namespace {

constexpr uint32_t DaysPer4Years = 4 * 365 + 1;

// DOS's own calendar from 1980: four-year blocks that each start with a leap year.
TCivilDate DosDateFromDays(uint16_t Days) {
    int year = dos::FirstYear + 4 * int(Days / DaysPer4Years);
    int rest = int(Days % DaysPer4Years);
    // Only a block's first year has 366 days: day 366 leaves rest 0 in 1981, so 1 January 1981.
    for (int yearLength = 366; rest >= yearLength; yearLength = 365) {
        rest -= yearLength;
        ++year;
    }
    int month = 1;
    for (;;) {
        // February follows the four-year rule of the blocks, so 2100 has 29 days; a shorter one
        // would let that year's last day run past December.
        const int length = month == 2 ? (year % 4 == 0 ? 29 : 28) : MonthLength(year, month);
        if (rest < length) break;
        rest -= length;
        ++month;
    }
    return TCivilDate{year, month, rest + 1};
}

} // namespace

void TDos::Interrupt(TRegisters& Regs) {
    switch (Regs.AH()) {
    case dos::GetDate: GetDate(Regs); break;
    case dos::SetDate: SetDate(Regs); break;
    case dos::GetTime: GetTime(Regs); break;
    case dos::SetTime: SetTime(Regs); break;
    default: break;
    }
}

// A move back beyond the start stops at day 0; a negative sum would wrap to a far later date.
void TDos::MoveDays(int64_t Count) {
    Days = uint16_t(std::max<int64_t>(0, Days + Count));
}

// Not a plain read: AL holds the midnights since the last one, and they are lost if not added to
// Days here.
uint32_t TDos::ReadTicks() {
    TRegisters r;
    r.SetAH(bios::ReadCount);
    Bus.Interrupt(BiosClockVector, r);
    Days = uint16_t(Days + r.AL());
    return uint32_t(r.CX) << 16 | r.DX;
}

void TDos::GetDate(TRegisters& Regs) {
    ReadTicks();
    const TCivilDate d = DosDateFromDays(Days);
    Regs.CX = uint16_t(d.Year);
    Regs.SetDH(uint8_t(d.Month));
    Regs.SetDL(uint8_t(d.Day));
    Regs.SetAL(uint8_t(DayOfWeek(Days)));
}

void TDos::SetDate(TRegisters& Regs) {
    const int year = Regs.CX, month = Regs.DH(), day = Regs.DL();
    if (!dos::AcceptsDate(year, month, day)) {
        Regs.SetAL(dos::Refused);
        return;
    }
    ReadTicks(); // a midnight still pending must not move the new date
    Days = uint16_t(DaysFrom1980(year, month, day));
    Regs.SetAL(dos::Accepted);
}

void TDos::GetTime(TRegisters& Regs) {
    const uint32_t h = dos::HundredthsFromTicks(ReadTicks());
    // 08:30 is 3,060,000 hundredths: 8 whole hours, and 510 whole minutes, which leave minute 30.
    Regs.SetCH(uint8_t(h / 360000));
    Regs.SetCL(uint8_t(h / 6000 % 60));
    Regs.SetDH(uint8_t(h / 100 % 60));
    Regs.SetDL(uint8_t(h % 100));
}

void TDos::SetTime(TRegisters& Regs) {
    const unsigned hour = Regs.CH(), minute = Regs.CL(), second = Regs.DH(), hundredths = Regs.DL();
    if (!dos::AcceptsTime(int(hour), int(minute), int(second), int(hundredths))) {
        Regs.SetAL(dos::Refused);
        return;
    }
    ReadTicks(); // the date takes any midnight passed before the count is replaced
    TRegisters r;
    r.SetAH(bios::SetCount);
    const uint32_t ticks = dos::TicksFromHundredths(((hour * 60 + minute) * 60 + second) * 100 + hundredths);
    r.CX = uint16_t(ticks >> 16);
    r.DX = uint16_t(ticks);
    Bus.Interrupt(BiosClockVector, r);
    Regs.SetAL(dos::Accepted);
}

} // namespace pc
