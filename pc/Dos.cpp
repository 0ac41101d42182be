#include "pc/Dos.h"

#include "pc/Calendar.h"

namespace pc {

namespace {

constexpr uint32_t DaysPer4Years = 4 * 365 + 1;

// DOS's own calendar from 1980: four-year blocks that each start with a leap year.
TCivilDate DosDateFromDays(uint16_t days) {
    int year = TDos::FirstYear + 4 * int(days / DaysPer4Years);
    int rest = int(days % DaysPer4Years);
    for (int yearLength = 366; rest >= yearLength; yearLength = 365) {
        rest -= yearLength;
        ++year;
    }
    int month = 1;
    for (;;) {
        const int length = month == 2 ? (year % 4 == 0 ? 29 : 28) : MonthLength(year, month);
        if (rest < length) break;
        rest -= length;
        ++month;
    }
    return TCivilDate{year, month, rest + 1};
}

} // namespace

uint32_t TDos::HundredthsFromTicks(uint32_t ticks) { return uint32_t(uint64_t(ticks) * 5 * 65536 / 59659); }

uint32_t TDos::TicksFromHundredths(uint32_t hundredths) { return uint32_t(uint64_t(hundredths) * 59659 / 65536 / 5); }

void TDos::Interrupt(TRegisters& regs) {
    switch (regs.AH()) {
    case 0x2A: GetDate(regs); break;
    case 0x2B: SetDate(regs); break;
    case 0x2C: GetTime(regs); break;
    case 0x2D: SetTime(regs); break;
    default: break;
    }
}

uint32_t TDos::ReadTicks() {
    TRegisters r;
    r.SetAH(0x00);
    Bios.Interrupt(r);
    Days = uint16_t(Days + r.AL());
    return uint32_t(r.CX) << 16 | r.DX;
}

void TDos::GetDate(TRegisters& regs) {
    ReadTicks();
    const TCivilDate d = DosDateFromDays(Days);
    regs.CX = uint16_t(d.Year);
    regs.SetDH(uint8_t(d.Month));
    regs.SetDL(uint8_t(d.Day));
    regs.SetAL(uint8_t(DayOfWeek(Days)));
}

void TDos::SetDate(TRegisters& regs) {
    const int year = regs.CX, month = regs.DH(), day = regs.DL();
    if (year < FirstYear || year > LastYear || !IsValidDate(year, month, day)) {
        regs.SetAL(0xFF);
        return;
    }
    ReadTicks(); // a midnight still pending must not move the new date
    Days = uint16_t(DaysFrom1980(year, month, day));
    regs.SetAL(0x00);
}

void TDos::GetTime(TRegisters& regs) {
    const uint32_t h = HundredthsFromTicks(ReadTicks());
    regs.SetCH(uint8_t(h / 360000));
    regs.SetCL(uint8_t(h / 6000 % 60));
    regs.SetDH(uint8_t(h / 100 % 60));
    regs.SetDL(uint8_t(h % 100));
}

void TDos::SetTime(TRegisters& regs) {
    const unsigned hour = regs.CH(), minute = regs.CL(), second = regs.DH(), hundredths = regs.DL();
    if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) {
        regs.SetAL(0xFF);
        return;
    }
    ReadTicks(); // the date takes any midnight passed before the count is replaced
    TRegisters r;
    r.SetAH(0x01);
    const uint32_t ticks = TicksFromHundredths(((hour * 60 + minute) * 60 + second) * 100 + hundredths);
    r.CX = uint16_t(ticks >> 16);
    r.DX = uint16_t(ticks);
    Bios.Interrupt(r);
    regs.SetAL(0x00);
}

} // namespace pc
