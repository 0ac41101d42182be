#include "pcmon/real16/ChipClock.h"

#include "machine/seam/ChipFormat.h"
#include "machine/seam/PcConstants.h"
#include "pcmon/real16/Runtime16.h"

using namespace pc;

namespace {

uint8_t ReadCmos(uint8_t Reg) {
    rt16::Out(CmosIndexPort, Reg);
    return rt16::In(CmosDataPort);
}
void WriteCmos(uint8_t Reg, uint8_t Value) {
    rt16::Out(CmosIndexPort, Reg);
    rt16::Out(CmosDataPort, Value);
}

void SetChip(const pcmon::TDateTime& T) {
    rt16::DisableInterrupts(); // no BIOS handler between index and data
    const uint8_t b = ReadCmos(cmos::RegB);
    WriteCmos(cmos::RegB, uint8_t(b | cmos::SET));
    cmos::WriteTimeFields(b, T, DayOfWeek(T.Year, T.Month, T.Day), [](uint8_t Reg, uint8_t Value) { WriteCmos(Reg, Value); });
    WriteCmos(cmos::RegB, uint8_t(b & ~cmos::SET));
    rt16::EnableInterrupts();
}

} // namespace

void SetChipAndBiosCount(const TRealInstant& When) {
    SetChip(When.Time);
    const uint32_t ticks = BiosCountAt(When);
    rt16::Interrupt(BiosClockVector, uint16_t(bios::SetCount << 8), 0, uint16_t(ticks >> 16), uint16_t(ticks));
}

bool ReadChip(TPitClock& Clock, TRealInstant& Now) {
    // Wait for an update to begin and end, so the second has just turned.
    const uint64_t start = Clock.Ticks(), limit = TimerTicksIn(int64_t(1'100'000'000));
    bool seenUip = false;
    for (;;) {
        const bool uip = (ReadCmos(cmos::RegA) & cmos::UIP) != 0;
        if (uip) seenUip = true;
        else if (seenUip) break;
        if (Clock.Ticks() - start >= limit) break; // a stopped chip: read it as it stands
    }
    rt16::DisableInterrupts();
    const uint8_t b = ReadCmos(cmos::RegB);
    auto decode = [b](uint8_t Value) { return cmos::DecodeField(Value, b); };
    const uint8_t rawHour = ReadCmos(cmos::RegHours);
    int hour = decode(uint8_t(rawHour & ~cmos::HourPm));
    if (!(b & cmos::Hour24) && hour >= 0) hour = cmos::HourOfDay(hour, (rawHour & cmos::HourPm) != 0);
    const int second = decode(ReadCmos(cmos::RegSeconds)), minute = decode(ReadCmos(cmos::RegMinutes));
    const int day = decode(ReadCmos(cmos::RegDayOfMonth)), month = decode(ReadCmos(cmos::RegMonth));
    const int year = decode(ReadCmos(cmos::RegYear));
    int century = decode(ReadCmos(cmos::RegCentury));
    rt16::EnableInterrupts();
    if (century != cmos::Century19 && century != cmos::Century20) century = cmos::CenturyOfYear(year); // no such byte
    if (second < 0 || second > 59 || minute < 0 || minute > 59 || hour < 0 || hour > 23 || day < 1 || day > 31 ||
        month < 1 || month > 12 || year < 0 || year > 99)
        return false;
    Now.Time = pcmon::TDateTime{int16_t(century * 100 + year), uint8_t(month), uint8_t(day),
                                    uint8_t(hour), uint8_t(minute), uint8_t(second)};
    Now.Hundredths = 0;
    return true;
}
