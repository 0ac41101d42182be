/*
 * Joins the clock chip, tick counter, BIOS, DOS and power driver into one PC on a shared time
 * source. BIOS and DOS call back into this same object for ports and interrupts, so their port
 * accesses cost time like the program's own. The chip, the tick count and DOS's date all start
 * from one clamped boot time, and moving the clocks later shifts all three together.
 */
#include "machine/emulated/EmulatedPc.h"

#include <algorithm>

namespace pc {

namespace {

TCivilTime ClampToChip(TCivilTime T) {
    T.Year = std::clamp(T.Year, 1900, 2099);
    T.Month = std::clamp(T.Month, 1, 12);
    // Needs the year and month already clamped, as they set the month's length: 31 February 2023
    // becomes the 28th.
    T.Day = std::clamp(T.Day, 1, MonthLength(T.Year, T.Month));
    T.Hour = std::clamp(T.Hour, 0, 23);
    T.Minute = std::clamp(T.Minute, 0, 59);
    T.Second = std::clamp(T.Second, 0, 59);
    return T;
}

// Keeps the phase inside one second, so it adds at most 99 hundredths in TicksAtBoot and the total
// stays within the day.
int64_t ClampPhase(int64_t Ns) { return std::clamp<int64_t>(Ns, 0, NsPerSecond - 1); }

// The count the BIOS starts from: the chip's time of day, converted the way DOS converts a time it
// is given. DOS then reads the power-on time or a few hundredths less, never more, so its seconds
// turn just after the chip's (DOS's reading gains about 1.5 ppm on the tick afterwards).
uint32_t TicksAtBoot(const TLocalInstant& Boot) {
    const TCivilTime& t = Boot.Time;
    const int64_t seconds = (int64_t(t.Hour) * 60 + t.Minute) * 60 + t.Second;
    return dos::TicksFromHundredths(uint32_t(seconds * 100 + Boot.PhaseNs / 10'000'000));
}

uint16_t DosDaysAtBoot(const TCivilTime& T) {
    // Outside DOS's years the date starts at day 0, as a count before 1980 would wrap in 16 bits.
    if (T.Year < dos::FirstYear || T.Year > dos::LastYear) return 0;
    return uint16_t(DaysFrom1980(T.Year, T.Month, T.Day));
}

} // namespace

// A time outside DOS's years is moved to the nearest end of the range, on a whole second, and
// BootClamped tells the caller so.
TPcConfig BootConfigAt(const TLocalInstant& Local) {
    TPcConfig config;
    config.Boot = Local.Time;
    config.BootPhaseNs = Local.PhaseNs;
    if (Local.Time.Year < dos::FirstYear) {
        config.Boot = TCivilTime{dos::FirstYear, 1, 1, 0, 0, 0};
        config.BootPhaseNs = 0;
        config.BootClamped = true;
    } else if (Local.Time.Year > dos::LastYear) {
        config.Boot = TCivilTime{dos::LastYear, 12, 31, 23, 59, 59};
        config.BootPhaseNs = 0;
        config.BootClamped = true;
    }
    return config;
}

// Reads the clock once and hands the instant on, so the chip and the tick counter start together
// even when the clock is running.
TEmulatedPc::TEmulatedPc(TTimeSource& Clock, const TPcConfig& Config)
    : TEmulatedPc(Clock, Config, Clock.NowNs(), TLocalInstant{ClampToChip(Config.Boot), ClampPhase(Config.BootPhaseNs)}) {}

// Bios and Dos receive this object while it is still being built, so their constructors may keep
// the reference but must not call through it.
TEmulatedPc::TEmulatedPc(TTimeSource& Clock, const TPcConfig& Config, int64_t NowNs, const TLocalInstant& Boot)
    : Time(Clock),
      PoweredOnNs(NowNs),
      Booted(Boot),
      Rtc(NowNs, Boot.Time, Boot.PhaseNs),
      Cmos(Rtc),
      Tick(NowNs, TicksAtBoot(Boot)),
      Bios(*this, Tick, Clock),
      Dos(*this, DosDaysAtBoot(Boot.Time)),
      Power(Config.PowerDriverLoaded, Config.PowerState) {
    Cmos.AttachTo(Ports);
}

uint8_t TEmulatedPc::InPort(uint16_t Port) {
    // The device sees the instant the access starts; the time is spent afterwards, so a loop
    // polling a port moves the clock on.
    const uint8_t value = Ports.In(Port, Time.NowNs());
    Time.Spend(PortAccessNs);
    return value;
}

void TEmulatedPc::OutPort(uint16_t Port, uint8_t Value) {
    Ports.Out(Port, Value, Time.NowNs());
    Time.Spend(PortAccessNs);
}

void TEmulatedPc::IoDelay(unsigned Instructions) {
    // One call counts at most a million instructions, however large the request.
    Time.Spend(int64_t(std::min(Instructions, 1'000'000u)) * IoDelayNsPerInstruction);
}

void TEmulatedPc::Interrupt(uint8_t Vector, TRegisters& Regs) {
    switch (Vector) {
    case BiosClockVector: Bios.Interrupt(Regs); break;
    case DosVector: Dos.Interrupt(Regs); break;
    case MultiplexVector: Power.Interrupt(Regs); break;
    default: break; // nothing hooked: an IRET
    }
}

void TEmulatedPc::MoveClocks(int64_t DeltaNs) {
    const int64_t now = Time.NowNs();
    Rtc.Move(now, DeltaNs);
    // The days the tick counter's move yields go to DOS's date at once.
    Dos.MoveDays(Tick.Move(now, DeltaNs));
}

int64_t TEmulatedPc::NextDosSecondChangeNs() {
    const int64_t now = Time.NowNs();
    return Tick.InstantOfTicksAhead(now, dos::TicksToNextSecond(Tick.Count(now)));
}

uint8_t TEmulatedPc::PeekCmos(uint8_t Reg) { return Rtc.Peek(Time.NowNs(), Reg); }

// Peeking leaves register C's flags set, where a read through the data port would clear them.
bool TEmulatedPc::Irq8Raised() { return (Rtc.Peek(Time.NowNs(), cmos::RegC) & cmos::IRQF) != 0; }

uint32_t TEmulatedPc::PeekTicks() { return Tick.Count(Time.NowNs()); }

} // namespace pc
