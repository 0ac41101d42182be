#include "DosClocks.h"

#include "DosRuntime.h"
#include "pc/PcConstants.h"

using namespace pc;

namespace {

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

    const uint32_t ticks = BiosCountAt(When);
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

