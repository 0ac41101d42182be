#include "pc/Rtc146818.h"

#include <limits>

namespace pc {

namespace {

template <typename T>
T FloorDiv(T a, T b) {
    T q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    return a > Max - b ? Max : a + b;
}

uint8_t ToBcd(int v) { return uint8_t((v / 10 % 10) << 4 | v % 10); }

// An alarm byte of C0h..FFh matches any value.
bool AlarmField(uint8_t alarm, uint8_t value) { return (alarm & 0xC0) == 0xC0 || alarm == value; }

// Once the alarm has had a whole day of counted seconds (after at most an hour for the counters to
// take proper form) without matching, it cannot match in the rest of a catch-up.
constexpr uint64_t AlarmSearchLimit = 3600 + 86400;

} // namespace

TRtc146818::TRtc146818(int64_t nowNs, const TCivilTime& t, int64_t phaseNs)
    : LastNs(nowNs), PhaseNs(nowNs - phaseNs) {
    Ram[RegSeconds] = ToBcd(t.Second);
    Ram[RegMinutes] = ToBcd(t.Minute);
    Ram[RegHours] = ToBcd(t.Hour);
    Ram[RegDayOfWeek] = uint8_t(DayOfWeek(DaysFrom1980(t.Year, t.Month, t.Day)) + 1);
    Ram[RegDayOfMonth] = ToBcd(t.Day);
    Ram[RegMonth] = ToBcd(t.Month);
    Ram[RegYear] = ToBcd(t.Year % 100);
    Ram[RegCentury] = ToBcd(t.Year / 100);
    Ram[RegA] = DividerRun | 0x06;
    Ram[RegB] = Hour24;
}

uint8_t TRtc146818::ReadData(int64_t nowNs) {
    CatchUp(nowNs);
    switch (Index) {
    case RegA: return uint8_t(Ram[RegA] | (UpdateInProgress(nowNs) ? UIP : 0));
    case RegC: {
        const uint8_t flags = Flags();
        Ram[RegC] = 0;
        return flags;
    }
    case RegD: return RegDValue;
    default: return Ram[Index];
    }
}

uint8_t TRtc146818::Peek(int64_t nowNs, uint8_t reg) {
    reg &= 0x7F;
    CatchUp(nowNs);
    switch (reg) {
    case RegA: return uint8_t(Ram[RegA] | (UpdateInProgress(nowNs) ? UIP : 0));
    case RegC: return Flags();
    case RegD: return RegDValue;
    default: return Ram[reg];
    }
}

void TRtc146818::WriteData(int64_t nowNs, uint8_t value) {
    CatchUp(nowNs);
    switch (Index) {
    case RegA: {
        const bool wasRunning = Running();
        Ram[RegA] = value & uint8_t(~UIP);
        // Leaving reset (or a stopped divider) starts the chain afresh: the first update comes
        // half a second later.
        if (!wasRunning && Running()) PhaseNs = SaturatingAdd(nowNs, RestartDelayNs);
        break;
    }
    case RegC:
    case RegD: break; // read-only
    default: Ram[Index] = value; break;
    }
}

void TRtc146818::CatchUp(int64_t nowNs) {
    if (nowNs <= LastNs) return;
    if (Running()) {
        if (PeriodicEdgeBetween(LastNs, nowNs)) Ram[RegC] |= PF;
        if (!(Ram[RegB] & SET)) {
            const int64_t due = FloorDiv(nowNs - PhaseNs, SecondNs) - FloorDiv(LastNs - PhaseNs, SecondNs);
            if (due > 0) RunUpdates(uint64_t(due));
        }
    }
    LastNs = nowNs;
}

bool TRtc146818::UpdateInProgress(int64_t nowNs) const {
    if (!Running() || (Ram[RegB] & SET)) return false;
    const int64_t intoSecond = nowNs - PhaseNs - FloorDiv(nowNs - PhaseNs, SecondNs) * SecondNs;
    return intoSecond >= SecondNs - UipLeadNs;
}

// The periodic rate divides a second: 2^(rate-1) periods of the 32768 Hz base, rates 1 and 2
// acting as 8 and 9.
bool TRtc146818::PeriodicEdgeBetween(int64_t fromNs, int64_t toNs) const {
    int rate = Ram[RegA] & RateMask;
    if (rate == 0) return false;
    if (rate < 3) rate += 7;
    const int shift = 16 - rate; // periods per second = 2^shift
    const __int128 second = SecondNs;
    auto edges = [&](int64_t t) { return FloorDiv(__int128(t - PhaseNs) << shift, second); };
    return edges(toNs) > edges(fromNs);
}

bool TRtc146818::AlarmMatches() const {
    return AlarmField(Ram[RegSecondsAlarm], Ram[RegSeconds]) && AlarmField(Ram[RegMinutesAlarm], Ram[RegMinutes]) &&
           AlarmField(Ram[RegHoursAlarm], Ram[RegHours]);
}

uint8_t TRtc146818::Flags() const {
    const uint8_t flags = Ram[RegC] & (PF | AF | UF);
    const bool irq = (flags & Ram[RegB] & (PIE | AIE | UIE)) != 0;
    return uint8_t(flags | (irq ? IRQF : 0));
}

bool TRtc146818::IsMidnight() const {
    return Ram[RegHours] == (Ram[RegB] & Hour24 ? Encode(0) : Encode(12));
}

// Steps second by second while the alarm could still be found, then in whole minutes, hours and
// days wherever the counters stand at the start of one: the same result in a few thousand steps
// for years of time.
void TRtc146818::RunUpdates(uint64_t count) {
    Ram[RegC] |= UF;
    uint64_t searched = 0;
    while (count > 0) {
        if (!(Ram[RegC] & AF) && searched < AlarmSearchLimit) {
            StepSecond();
            if (AlarmMatches()) Ram[RegC] |= AF;
            --count;
            ++searched;
        } else if (Ram[RegSeconds] == Encode(0) && count >= 60) {
            if (Ram[RegMinutes] == Encode(0) && count >= 3600) {
                if (IsMidnight() && count >= 86400) {
                    StepDay();
                    count -= 86400;
                } else {
                    StepHour();
                    count -= 3600;
                }
            } else {
                StepMinute();
                count -= 60;
            }
        } else {
            StepSecond();
            --count;
        }
    }
}

void TRtc146818::StepSecond() {
    const int s = Decode(Ram[RegSeconds]);
    if (s >= 59) {
        Ram[RegSeconds] = Encode(0);
        StepMinute();
    } else {
        Ram[RegSeconds] = Encode(s + 1);
    }
}

void TRtc146818::StepMinute() {
    const int m = Decode(Ram[RegMinutes]);
    if (m >= 59) {
        Ram[RegMinutes] = Encode(0);
        StepHour();
    } else {
        Ram[RegMinutes] = Encode(m + 1);
    }
}

// 12-hour form: 12 AM, 1 .. 11 AM, 12 PM, 1 .. 11 PM; bit 7 is PM and the day turns after 11 PM.
void TRtc146818::StepHour() {
    if (Ram[RegB] & Hour24) {
        const int h = Decode(Ram[RegHours]);
        if (h >= 23) {
            Ram[RegHours] = Encode(0);
            StepDay();
        } else {
            Ram[RegHours] = Encode(h + 1);
        }
        return;
    }
    const uint8_t pm = Ram[RegHours] & 0x80;
    const int h = Decode(Ram[RegHours] & 0x7F);
    if (h == 11) {
        Ram[RegHours] = uint8_t(Encode(12) | (pm ^ 0x80));
        if (pm) StepDay();
    } else if (h >= 12) {
        Ram[RegHours] = uint8_t(Encode(1) | pm);
    } else {
        Ram[RegHours] = uint8_t(Encode(h + 1) | pm);
    }
}

// The chip's own calendar: a leap year is a two-digit year divisible by 4, 00 included; a month
// number outside 1..12 counts 31 days.
void TRtc146818::StepDay() {
    const int w = Decode(Ram[RegDayOfWeek]);
    Ram[RegDayOfWeek] = Encode(w >= 7 ? 1 : w + 1);

    static constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int month = Decode(Ram[RegMonth]);
    const int year = Decode(Ram[RegYear]);
    int length = month >= 1 && month <= 12 ? Lengths[month - 1] : 31;
    if (month == 2 && year % 4 == 0) length = 29;

    const int d = Decode(Ram[RegDayOfMonth]);
    if (d >= length) {
        Ram[RegDayOfMonth] = Encode(1);
        StepMonth();
    } else {
        Ram[RegDayOfMonth] = Encode(d + 1);
    }
}

void TRtc146818::StepMonth() {
    const int m = Decode(Ram[RegMonth]);
    if (m >= 12) {
        Ram[RegMonth] = Encode(1);
        StepYear();
    } else {
        Ram[RegMonth] = Encode(m + 1);
    }
}

// No century: 99 wraps to 00 and the century byte stays as it is.
void TRtc146818::StepYear() {
    const int y = Decode(Ram[RegYear]);
    Ram[RegYear] = Encode(y >= 99 ? 0 : y + 1);
}

} // namespace pc
