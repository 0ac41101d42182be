#include "DosClocks.h"

#include "DosRuntime.h"
#include "pc/PcConstants.h"

using namespace pc;

namespace {

bool IsLeap(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }
int MonthLength(int Year, int Month) {
    static constexpr uint8_t Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Month == 2 && IsLeap(Year) ? 29 : Lengths[Month - 1];
}

// 1 Sunday .. 7 Saturday, as the chip's day-of-week register counts (Zeller's congruence).
int DayOfWeek(int Year, int Month, int Day) {
    if (Month < 3) {
        Month += 12;
        --Year;
    }
    const int h = (Day + 13 * (Month + 1) / 5 + Year % 100 + Year % 100 / 4 + Year / 100 / 4 + 5 * (Year / 100)) % 7;
    return (h + 6) % 7 + 1; // h: 0 Saturday
}

uint8_t ReadCmos(uint8_t Reg) {
    dosrt::Out(CmosIndexPort, Reg);
    return dosrt::In(CmosDataPort);
}
void WriteCmos(uint8_t Reg, uint8_t Value) {
    dosrt::Out(CmosIndexPort, Reg);
    dosrt::Out(CmosDataPort, Value);
}

void SetChip(const vtrscript::TDateTime& T) {
    dosrt::DisableInterrupts(); // no BIOS handler between index and data
    const uint8_t b = ReadCmos(cmos::RegB);
    const bool bcd = !(b & cmos::DM);
    auto encode = [bcd](int N) { return bcd ? uint8_t((N / 10) << 4 | N % 10) : uint8_t(N); };
    uint8_t hour = encode(T.Hour);
    if (!(b & cmos::Hour24)) {
        const int twelve = T.Hour % 12 == 0 ? 12 : T.Hour % 12;
        hour = uint8_t(encode(twelve) | (T.Hour >= 12 ? cmos::HourPm : 0));
    }
    WriteCmos(cmos::RegB, uint8_t(b | cmos::SET));
    WriteCmos(cmos::RegSeconds, encode(T.Second));
    WriteCmos(cmos::RegMinutes, encode(T.Minute));
    WriteCmos(cmos::RegHours, hour);
    WriteCmos(cmos::RegDayOfWeek, encode(DayOfWeek(T.Year, T.Month, T.Day)));
    WriteCmos(cmos::RegDayOfMonth, encode(T.Day));
    WriteCmos(cmos::RegMonth, encode(T.Month));
    WriteCmos(cmos::RegYear, encode(T.Year % 100));
    WriteCmos(cmos::RegCentury, encode(T.Year / 100));
    WriteCmos(cmos::RegB, uint8_t(b & ~cmos::SET));
    dosrt::EnableInterrupts();
}

} // namespace

void SetClocks(const TRealInstant& When) {
    const vtrscript::TDateTime& t = When.Time;
    SetChip(t);

    const uint32_t hundredths = ((uint32_t(t.Hour) * 60 + t.Minute) * 60 + t.Second) * 100 + When.Hundredths;
    const uint32_t ticks =
        uint32_t(dosrt::Divide(uint64_t(hundredths) * dos::TickFactorNumerator, dos::TickFactorDenominator));
    dosrt::TDosRegs r;
    r.AX = uint16_t(bios::SetCount << 8);
    r.CX = uint16_t(ticks >> 16);
    r.DX = uint16_t(ticks);
    dosrt::Interrupt(BiosClockVector, r);

    const bool dosYear = t.Year >= dos::FirstYear;
    dosrt::Dos(uint16_t(dos::SetDate << 8), 0, uint16_t(dosYear ? t.Year : dos::FirstYear),
               uint16_t(dosYear ? (t.Month << 8 | t.Day) : 0x0101));
    dosrt::Dos(uint16_t(dos::SetTime << 8), 0, uint16_t(t.Hour << 8 | t.Minute), uint16_t(t.Second << 8 | When.Hundredths));
}

TRealInstant DosNow() {
    // The date again after the time: a midnight between the two reads is seen.
    dosrt::TDosRegs date = dosrt::Dos(uint16_t(dos::GetDate << 8));
    dosrt::TDosRegs time = dosrt::Dos(uint16_t(dos::GetTime << 8));
    const dosrt::TDosRegs again = dosrt::Dos(uint16_t(dos::GetDate << 8));
    if (again.DX != date.DX) {
        date = again;
        time = dosrt::Dos(uint16_t(dos::GetTime << 8));
    }
    TRealInstant now;
    now.Time = vtrscript::TDateTime{int16_t(date.CX), uint8_t(date.DX >> 8), uint8_t(date.DX), uint8_t(time.CX >> 8),
                                    uint8_t(time.CX), uint8_t(time.DX >> 8)};
    now.Hundredths = uint8_t(time.DX);
    return now;
}

TRealInstant Later(TRealInstant When, uint64_t Hundredths) {
    vtrscript::TDateTime& t = When.Time;
    constexpr uint32_t PerDay = 8'640'000;
    uint32_t rest;
    uint64_t days = dosrt::Divide(Hundredths, PerDay, &rest);
    uint32_t of = ((uint32_t(t.Hour) * 60 + t.Minute) * 60 + t.Second) * 100 + When.Hundredths + rest;
    if (of >= PerDay) {
        of -= PerDay;
        ++days;
    }
    for (; days > 0; --days) {
        if (++t.Day > MonthLength(t.Year, t.Month)) {
            t.Day = 1;
            if (++t.Month > 12) {
                t.Month = 1;
                ++t.Year;
            }
        }
    }
    When.Hundredths = uint8_t(of % 100);
    of /= 100;
    t.Second = uint8_t(of % 60);
    of /= 60;
    t.Minute = uint8_t(of % 60);
    t.Hour = uint8_t(of / 60);
    return When;
}
