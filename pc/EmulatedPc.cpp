#include "pc/EmulatedPc.h"

#include <algorithm>

namespace pc {

namespace {

TCivilTime ClampToChip(TCivilTime t) {
    t.Year = std::clamp(t.Year, 1900, 2099);
    t.Month = std::clamp(t.Month, 1, 12);
    t.Day = std::clamp(t.Day, 1, MonthLength(t.Year, t.Month));
    t.Hour = std::clamp(t.Hour, 0, 23);
    t.Minute = std::clamp(t.Minute, 0, 59);
    t.Second = std::clamp(t.Second, 0, 59);
    return t;
}

int64_t ClampPhase(int64_t ns) { return std::clamp<int64_t>(ns, 0, TRtc146818::SecondNs - 1); }

// The count the BIOS starts from: the chip's time of day, converted the way DOS converts a time it
// is given. DOS then reads the power-on time or a few hundredths less, never more, so its seconds
// turn just after the chip's (DOS's reading gains about 1.5 ppm on the tick afterwards).
uint32_t TicksAtBoot(const TCivilTime& t, int64_t phaseNs) {
    const int64_t seconds = (int64_t(t.Hour) * 60 + t.Minute) * 60 + t.Second;
    return TDos::TicksFromHundredths(uint32_t(seconds * 100 + phaseNs / 10'000'000));
}

uint16_t DosDaysAtBoot(const TCivilTime& t) {
    if (t.Year < TDos::FirstYear || t.Year > TDos::LastYear) return 0;
    return uint16_t(DaysFrom1980(t.Year, t.Month, t.Day));
}

} // namespace

TEmulatedPc::TEmulatedPc(TTimeSource& time, const TPcConfig& config)
    : TEmulatedPc(time, config, time.NowNs(), ClampToChip(config.Boot), ClampPhase(config.BootPhaseNs)) {}

TEmulatedPc::TEmulatedPc(TTimeSource& time, const TPcConfig& config, int64_t nowNs, const TCivilTime& boot,
                         int64_t phaseNs)
    : Time(time),
      Rtc(nowNs, boot, phaseNs),
      Tick(nowNs, TicksAtBoot(boot, phaseNs)),
      Bios(*this, Tick, time),
      Dos(Bios, DosDaysAtBoot(boot)),
      Power(config.PowerDriverLoaded, config.PowerState) {}

uint8_t TEmulatedPc::InPort(uint16_t port) {
    const uint8_t value = port == CmosDataPort ? Rtc.ReadData(Time.NowNs()) : 0xFF;
    Time.Spend(PortAccessNs);
    return value;
}

void TEmulatedPc::OutPort(uint16_t port, uint8_t value) {
    if (port == CmosIndexPort) {
        NmiMask = (value & 0x80) != 0;
        Rtc.Select(value);
    } else if (port == CmosDataPort) {
        Rtc.WriteData(Time.NowNs(), value);
    }
    Time.Spend(PortAccessNs);
}

void TEmulatedPc::IoDelay(unsigned instructions) {
    Time.Spend(int64_t(std::min(instructions, 1'000'000u)) * IoDelayNsPerInstruction);
}

void TEmulatedPc::Interrupt(uint8_t vector, TRegisters& regs) {
    switch (vector) {
    case BiosClockVector: Bios.Interrupt(regs); break;
    case DosVector: Dos.Interrupt(regs); break;
    case MultiplexVector: Power.Interrupt(regs); break;
    default: break; // nothing hooked: an IRET
    }
}

int64_t TEmulatedPc::NextDosSecondChangeNs() {
    const int64_t now = Time.NowNs();
    const uint32_t count = Tick.Count(now);
    const uint64_t nextSecond = uint64_t(TDos::HundredthsFromTicks(count) / 100 + 1) * 100;
    // The first count whose hundredths reach the next second; the restart at midnight makes 00.
    uint64_t target = (nextSecond * 59659 + 5 * 65536 - 1) / (5 * 65536);
    target = std::min<uint64_t>(target, TTimerTick::TicksPerDay);
    return Tick.InstantOfTicksAhead(now, uint32_t(target - count));
}

uint8_t TEmulatedPc::PeekCmos(uint8_t reg) { return Rtc.Peek(Time.NowNs(), reg); }

uint32_t TEmulatedPc::PeekTicks() { return Tick.Count(Time.NowNs()); }

} // namespace pc
