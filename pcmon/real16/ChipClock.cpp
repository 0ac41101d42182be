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

void SetChip(const vtrscript::TDateTime& T) {
    rt16::DisableInterrupts(); // no BIOS handler between index and data
    const uint8_t b = ReadCmos(cmos::RegB);
    auto encode = [b](int N) { return cmos::EncodeField(N, b); };
    WriteCmos(cmos::RegB, uint8_t(b | cmos::SET));
    WriteCmos(cmos::RegSeconds, encode(T.Second));
    WriteCmos(cmos::RegMinutes, encode(T.Minute));
    WriteCmos(cmos::RegHours, cmos::EncodeHourField(T.Hour, b));
    WriteCmos(cmos::RegDayOfWeek, encode(DayOfWeek(T.Year, T.Month, T.Day)));
    WriteCmos(cmos::RegDayOfMonth, encode(T.Day));
    WriteCmos(cmos::RegMonth, encode(T.Month));
    WriteCmos(cmos::RegYear, encode(T.Year % 100));
    WriteCmos(cmos::RegCentury, encode(T.Year / 100));
    WriteCmos(cmos::RegB, uint8_t(b & ~cmos::SET));
    rt16::EnableInterrupts();
}

// One field in the chip's form; -1 when it is not a number of that form.
int Decode(uint8_t Value, bool Bcd) {
    if (!Bcd) return Value;
    if ((Value & 0x0F) > 9 || (Value >> 4) > 9) return -1;
    return (Value >> 4) * 10 + (Value & 0x0F);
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
    const bool bcd = !(b & cmos::DM);
    const uint8_t rawHour = ReadCmos(cmos::RegHours);
    int hour = Decode(uint8_t(rawHour & ~cmos::HourPm), bcd);
    if (!(b & cmos::Hour24) && hour >= 0) hour = hour % 12 + ((rawHour & cmos::HourPm) ? 12 : 0);
    const int second = Decode(ReadCmos(cmos::RegSeconds), bcd), minute = Decode(ReadCmos(cmos::RegMinutes), bcd);
    const int day = Decode(ReadCmos(cmos::RegDayOfMonth), bcd), month = Decode(ReadCmos(cmos::RegMonth), bcd);
    const int year = Decode(ReadCmos(cmos::RegYear), bcd);
    int century = Decode(ReadCmos(cmos::RegCentury), bcd);
    rt16::EnableInterrupts();
    if (century != 19 && century != 20) century = year < 80 ? 20 : 19; // a chip without the byte
    if (second < 0 || second > 59 || minute < 0 || minute > 59 || hour < 0 || hour > 23 || day < 1 || day > 31 ||
        month < 1 || month > 12 || year < 0 || year > 99)
        return false;
    Now.Time = vtrscript::TDateTime{int16_t(century * 100 + year), uint8_t(month), uint8_t(day),
                                    uint8_t(hour), uint8_t(minute), uint8_t(second)};
    Now.Hundredths = 0;
    return true;
}
