#include "machine/emulated/Rtc146818.h"

#include <algorithm>
#include <limits>

namespace pc {

using namespace cmos;

namespace {

int64_t SaturatingAdd(int64_t A, int64_t B) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    return A > Max - B ? Max : A + B;
}

bool AlarmField(uint8_t Alarm, uint8_t Value) { return (Alarm & AlarmAnyValue) == AlarmAnyValue || Alarm == Value; }

} // namespace

TRtc146818::TRtc146818(int64_t NowNs, const TCivilTime& Local, int64_t PhaseNs)
    : LastNs(NowNs), EdgeNs(NowNs - std::max(PhaseNs, UpdateCycleNs)) {
    Ram[RegSeconds] = BinToBcd(uint8_t(Local.Second));
    Ram[RegMinutes] = BinToBcd(uint8_t(Local.Minute));
    Ram[RegHours] = BinToBcd(uint8_t(Local.Hour));
    Ram[RegDayOfWeek] = uint8_t(DayOfWeek(DaysFrom1980(Local.Year, Local.Month, Local.Day)) + 1);
    Ram[RegDayOfMonth] = BinToBcd(uint8_t(Local.Day));
    Ram[RegMonth] = BinToBcd(uint8_t(Local.Month));
    Ram[RegYear] = BinToBcd(uint8_t(Local.Year % 100));
    Ram[RegCentury] = BinToBcd(uint8_t(Local.Year / 100));
    Ram[RegA] = DividerRun | Rate1024Hz;
    Ram[RegB] = Hour24;
}

uint8_t TRtc146818::Contents(int64_t NowNs, uint8_t Reg) const {
    switch (Reg) {
    case RegA: return uint8_t(Ram[RegA] | (UpdateInProgress(NowNs) ? UIP : 0));
    case RegC: return Flags();
    case RegD: return VRT;
    default: return Ram[Reg];
    }
}

uint8_t TRtc146818::ReadData(int64_t NowNs) {
    CatchUp(NowNs);
    const uint8_t value = Contents(NowNs, Selected);
    if (Selected == RegC) Ram[RegC] = 0; // reading C clears its flags
    return value;
}

uint8_t TRtc146818::Peek(int64_t NowNs, uint8_t Reg) {
    CatchUp(NowNs);
    return Contents(NowNs, Reg & IndexMask);
}

void TRtc146818::WriteData(int64_t NowNs, uint8_t Value) {
    CatchUp(NowNs);
    switch (Selected) {
    case RegA: {
        const bool wasRunning = Running();
        Ram[RegA] = Value & uint8_t(~UIP);
        // Leaving reset (or a stopped divider) starts the chain afresh: its first 1-second edge,
        // and so the first update cycle, comes half a second later.
        if (!wasRunning && Running()) {
            EdgeNs = SaturatingAdd(NowNs, FirstCycleAfterResetNs);
            HeldBackNs = std::min(HeldBackNs, NowNs);
        }
        break;
    }
    case RegB: {
        const bool wasSet = Ram[RegB] & SET;
        // SET going high clears UIE.
        Ram[RegB] = !wasSet && (Value & SET) ? uint8_t(Value & ~UIE) : Value;
        // SET going low inside an update cycle: SET was high when it began or stopped it, so it
        // brings no new time.
        if (wasSet && !(Value & SET) && Running()) {
            const int64_t intoSecond = NowNs - EdgeNs - FloorDiv(NowNs - EdgeNs, NsPerSecond) * NsPerSecond;
            if (intoSecond < UpdateCycleNs) HeldBackNs = NowNs - intoSecond + UpdateCycleNs;
        }
        break;
    }
    case RegC:
    case RegD: break; // read-only
    case RegSeconds:
    case RegMinutes:
    case RegHours:
    case RegDayOfWeek:
    case RegDayOfMonth:
    case RegMonth:
    case RegYear:
        Ram[Selected] = Value;
        FellBack = false; // a clock set anew may fall back again
        break;
    default: Ram[Selected] = Value; break;
    }
}

void TRtc146818::Move(int64_t NowNs, int64_t DeltaNs) {
    CatchUp(NowNs);
    const __int128 intoUpdates = __int128(NowNs) - UpdatesAtNs();
    const __int128 due = FloorDiv<__int128>(intoUpdates + DeltaNs, NsPerSecond) - FloorDiv<__int128>(intoUpdates, NsPerSecond);
    // The same update instants shifted by the move, kept within a second of now.
    const __int128 intoSecond = intoUpdates + DeltaNs - FloorDiv<__int128>(intoUpdates + DeltaNs, NsPerSecond) * NsPerSecond;
    EdgeNs = NowNs - int64_t(intoSecond) - UpdateCycleNs;
    HeldBackNs = std::min(HeldBackNs, NowNs); // a cycle SET held back belongs to the old edges
    if (due > 0) StepSeconds(uint64_t(due));
    else if (due < 0) StepSecondsBack(uint64_t(-due));
}

void TRtc146818::CatchUp(int64_t NowNs) {
    if (NowNs <= LastNs) return;
    if (Running()) {
        if (PeriodicEdgeBetween(LastNs, NowNs)) Ram[RegC] |= PF;
        if (!(Ram[RegB] & SET)) {
            const int64_t updates = UpdatesAtNs();
            int64_t due = FloorDiv(NowNs - updates, NsPerSecond) - FloorDiv(LastNs - updates, NsPerSecond);
            if (HeldBackNs > LastNs && HeldBackNs <= NowNs) --due;
            if (due > 0) RunUpdates(uint64_t(due));
        }
    }
    LastNs = NowNs;
}

// An instant at which an update's new time arrives: an edge's cycle ending.
int64_t TRtc146818::UpdatesAtNs() const { return SaturatingAdd(EdgeNs, UpdateCycleNs); }

// From tBUC before an edge until its cycle ends tUC after it.
bool TRtc146818::UpdateInProgress(int64_t NowNs) const {
    if (!Running() || (Ram[RegB] & SET) || NowNs < HeldBackNs) return false;
    const int64_t intoSecond = NowNs - EdgeNs - FloorDiv(NowNs - EdgeNs, NsPerSecond) * NsPerSecond;
    return intoSecond >= NsPerSecond - UipBeforeCycleNs || intoSecond < UpdateCycleNs;
}

// The periodic rate divides a second: 2^(rate-1) periods of the 32768 Hz base, rates 1 and 2
// acting as 8 and 9. Its edges are the divider's, so one falls on each 1-second edge.
bool TRtc146818::PeriodicEdgeBetween(int64_t FromNs, int64_t ToNs) const {
    int rate = Ram[RegA] & RateMask;
    if (rate == 0) return false;
    if (rate < 3) rate += 7;
    const int shift = 16 - rate; // periods per second = 2^shift
    const __int128 second = NsPerSecond;
    auto edges = [&](int64_t At) { return FloorDiv(__int128(At - EdgeNs) << shift, second); };
    return edges(ToNs) > edges(FromNs);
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

uint8_t TRtc146818::EncodeHour(int Hour) const { return cmos::EncodeHourField(Hour, Ram[RegB]); }

bool TRtc146818::Proper(uint8_t Byte, int Last) const {
    const int number = Decode(Byte);
    return number <= Last && Encode(number) == Byte;
}

bool TRtc146818::TimeIsProper() const {
    if (!Proper(Ram[RegSeconds], 59) || !Proper(Ram[RegMinutes], 59)) return false;
    if (Ram[RegB] & Hour24) return Proper(Ram[RegHours], 23);
    const uint8_t hour = Ram[RegHours] & uint8_t(~HourPm);
    return Proper(hour, 12) && Decode(hour) >= 1;
}

bool TRtc146818::IsMidnight() const { return Ram[RegHours] == EncodeHour(0); }

// Whether some time of day matches the alarm bytes.
bool TRtc146818::AlarmCanMatch() const {
    auto anyMatch = [&](uint8_t Alarm, int Count, auto Encoded) {
        for (int v = 0; v < Count; ++v)
            if (AlarmField(Alarm, Encoded(v))) return true;
        return false;
    };
    auto plain = [&](int V) { return Encode(V); };
    auto hourly = [&](int V) { return EncodeHour(V); };
    return anyMatch(Ram[RegSecondsAlarm], 60, plain) && anyMatch(Ram[RegMinutesAlarm], 60, plain) &&
           anyMatch(Ram[RegHoursAlarm], 24, hourly);
}

// With the counters in proper form and no DSE change within the next day: the updates until the
// alarm next matches (1 to 86400), or 0 when no time of day can match it.
uint64_t TRtc146818::SecondsToAlarm() const {
    if (!AlarmCanMatch()) return 0;

    const int second = Decode(Ram[RegSeconds]), minute = Decode(Ram[RegMinutes]);
    const uint8_t hourByte = Ram[RegHours];
    const int hour = Ram[RegB] & Hour24 ? Decode(hourByte)
                                        : HourOfDay(Decode(hourByte & uint8_t(~HourPm)), (hourByte & HourPm) != 0);
    for (int hoursAhead = 0; hoursAhead <= 24; ++hoursAhead) {
        if (!AlarmField(Ram[RegHoursAlarm], EncodeHour((hour + hoursAhead) % 24))) continue;
        for (int m = hoursAhead == 0 ? minute : 0; m < 60; ++m) {
            if (!AlarmField(Ram[RegMinutesAlarm], Encode(m))) continue;
            for (int s = hoursAhead == 0 && m == minute ? second + 1 : 0; s < 60; ++s)
                if (AlarmField(Ram[RegSecondsAlarm], Encode(s)))
                    return uint64_t(hoursAhead * 3600 + (m - minute) * 60 + (s - second));
        }
    }
    return 0;
}

// Until the counters have proper form (within an hour of updates), for the last few updates, and
// while a DSE change is due within a day (at most two days, as a time that can match comes within
// them), the alarm is looked for after each step of StepTowardsAlarm; otherwise its next match is
// worked out, and the time in between passes in whole minutes, hours and days: years of time cost
// a few thousand steps, whatever the alarm holds.
void TRtc146818::RunUpdates(uint64_t Count) {
    constexpr uint64_t FewUpdates = 64;
    Ram[RegC] |= UF;
    while (Count > 0 && !(Ram[RegC] & AF)) {
        if (Count < FewUpdates || !TimeIsProper() || (DseChangeSoon() && AlarmCanMatch())) {
            Count -= StepTowardsAlarm(Count);
            if (AlarmMatches()) Ram[RegC] |= AF;
            continue;
        }
        const uint64_t ahead = SecondsToAlarm();
        if (ahead == 0 || ahead > Count) break;
        StepSeconds(ahead);
        Count -= ahead;
        Ram[RegC] |= AF;
    }
    StepSeconds(Count);
}

// One update, or, from the start of an hour or minute in proper form, the whole of it when no time
// inside can match the alarm: only the time it ends at needs the alarm's check. Returns the updates
// made.
uint64_t TRtc146818::StepTowardsAlarm(uint64_t Count) {
    if (Ram[RegSeconds] == Encode(0) && TimeIsProper()) {
        const bool otherHour = !AlarmField(Ram[RegHoursAlarm], Ram[RegHours]);
        if (otherHour && Ram[RegMinutes] == Encode(0) && Count >= 3600) {
            StepHour();
            return 3600;
        }
        if ((otherHour || !AlarmField(Ram[RegMinutesAlarm], Ram[RegMinutes])) && Count >= 60) {
            StepMinute();
            return 60;
        }
    }
    StepSecond();
    return 1;
}

// Whole minutes, hours and days wherever the counters stand at the start of one, forwards or
// back; forwards, a day with a DSE change passes in hours, as the change falls on an hour's step.
void TRtc146818::StepSecondsBy(uint64_t Count, bool Back) {
    struct TSpan {
        uint64_t Seconds;
        void (TRtc146818::*Forward)();
        void (TRtc146818::*Backward)();
    };
    static constexpr TSpan Second{1, &TRtc146818::StepSecond, &TRtc146818::StepSecondBack};
    static constexpr TSpan Minute{60, &TRtc146818::StepMinute, &TRtc146818::StepMinuteBack};
    static constexpr TSpan Hour{3600, &TRtc146818::StepHour, &TRtc146818::StepHourBack};
    static constexpr TSpan Day{86400, &TRtc146818::StepDay, &TRtc146818::StepDayBack};
    while (Count > 0) {
        const TSpan* span = &Second;
        if (Ram[RegSeconds] == Encode(0) && Count >= Minute.Seconds) {
            span = &Minute;
            if (Ram[RegMinutes] == Encode(0) && Count >= Hour.Seconds) {
                span = &Hour;
                if (IsMidnight() && Count >= Day.Seconds && (Back || DseToday() == TDseDay::None)) span = &Day;
            }
        }
        (this->*(Back ? span->Backward : span->Forward))();
        Count -= span->Seconds;
    }
}

// A field's count: at its last value or past it, it starts again at its first and carries.
bool TRtc146818::Advance(uint8_t Reg, int First, int Last) {
    const int v = Decode(Ram[Reg]);
    Ram[Reg] = Encode(v >= Last ? First : v + 1);
    return v >= Last;
}

// Back: at or below its first value a field wraps to its last and borrows; past its last it
// becomes the last.
bool TRtc146818::Retreat(uint8_t Reg, int First, int Last) {
    const int v = Decode(Ram[Reg]);
    Ram[Reg] = Encode(v <= First || v > Last ? Last : v - 1);
    return v <= First;
}

void TRtc146818::StepSecond() {
    if (Advance(RegSeconds, 0, 59)) StepMinute();
}

void TRtc146818::StepMinute() {
    if (Advance(RegMinutes, 0, 59)) StepHour();
}

// 12-hour form: 12 AM, 1 .. 11 AM, 12 PM, 1 .. 11 PM; bit 7 is PM and the day turns after 11 PM.
// The DSE changes are made on the step out of 1 AM (01h in every form), the one 01:59:59 takes.
void TRtc146818::StepHour() {
    if (Ram[RegHours] == Encode(1)) {
        const TDseDay day = DseToday();
        if (day == TDseDay::SpringForward) {
            Ram[RegHours] = Encode(3);
            return;
        }
        if (day == TDseDay::FallBack && !FellBack) {
            FellBack = true;
            return;
        }
    }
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
    const uint8_t pm = Ram[RegHours] & HourPm;
    const int h = Decode(Ram[RegHours] & uint8_t(~HourPm));
    if (h == 11) {
        Ram[RegHours] = uint8_t(Encode(12) | (pm ^ HourPm));
        if (pm) StepDay();
    } else if (h >= 12) {
        Ram[RegHours] = uint8_t(Encode(1) | pm);
    } else {
        Ram[RegHours] = uint8_t(Encode(h + 1) | pm);
    }
}

// The chip's own calendar: a leap year is a two-digit year divisible by 4, 00 included; a month
// number outside 1..12 counts 31 days.
int TRtc146818::MonthLength() const {
    const int month = Decode(Ram[RegMonth]);
    if (month == 2 && Decode(Ram[RegYear]) % 4 == 0) return 29;
    return month >= 1 && month <= 12 ? CommonYearMonthDays[month - 1] : 31;
}

// The DSE day a weekday and a date of the month in the registers make (None with DSE clear).
TRtc146818::TDseDay TRtc146818::DseDay(int Weekday, int Date) const {
    if (!(Ram[RegB] & DSE) || Weekday != 1) return TDseDay::None;
    if (Ram[RegMonth] == Encode(4) && Date >= 24) return TDseDay::SpringForward;
    if (Ram[RegMonth] == Encode(10) && Date >= 25) return TDseDay::FallBack;
    return TDseDay::None;
}

TRtc146818::TDseDay TRtc146818::DseToday() const {
    return DseDay(Decode(Ram[RegDayOfWeek]), Decode(Ram[RegDayOfMonth]));
}

// A change still to come today, or one tomorrow (a day that stays in this month).
bool TRtc146818::DseChangeSoon() const {
    const TDseDay today = DseToday();
    if (today == TDseDay::SpringForward || (today == TDseDay::FallBack && !FellBack)) return true;
    const int w = Decode(Ram[RegDayOfWeek]), d = Decode(Ram[RegDayOfMonth]);
    return d < MonthLength() && DseDay(w >= 7 ? 1 : w + 1, d + 1) != TDseDay::None;
}

void TRtc146818::StepDay() {
    FellBack = false;
    (void)Advance(RegDayOfWeek, 1, 7);
    if (Advance(RegDayOfMonth, 1, MonthLength())) StepMonth();
}

void TRtc146818::StepMonth() {
    if (Advance(RegMonth, 1, 12)) StepYear();
}

// No century: 99 wraps to 00 and the century byte stays as it is.
void TRtc146818::StepYear() { (void)Advance(RegYear, 0, 99); }

// Steps back undo the steps above on proper contents. A number at or below a field's first value
// wraps to its last and borrows; one past its last becomes the last. They ignore DSE: back across
// the spring change the time lands in the hour the change skipped (an hour later than counted
// time would give), back across the fall-back an hour earlier, and the fall-back's flag stays set
// until a day is stepped back, which clears it as a day stepped forward does. StepSecondsBy takes
// them in whole spans as it takes the forward steps.
void TRtc146818::StepSecondBack() {
    if (Retreat(RegSeconds, 0, 59)) StepMinuteBack();
}

void TRtc146818::StepMinuteBack() {
    if (Retreat(RegMinutes, 0, 59)) StepHourBack();
}

void TRtc146818::StepHourBack() {
    if (Ram[RegB] & Hour24) {
        const int h = Decode(Ram[RegHours]);
        Ram[RegHours] = Encode(h <= 0 || h > 23 ? 23 : h - 1);
        if (h <= 0) StepDayBack();
        return;
    }
    const uint8_t pm = Ram[RegHours] & HourPm;
    const int h = Decode(Ram[RegHours] & uint8_t(~HourPm));
    if (h == 12) {
        Ram[RegHours] = uint8_t(Encode(11) | (pm ^ HourPm));
        if (!pm) StepDayBack();
    } else if (h <= 1) {
        Ram[RegHours] = uint8_t(Encode(12) | pm);
    } else {
        Ram[RegHours] = uint8_t(Encode(h > 12 ? 11 : h - 1) | pm);
    }
}

void TRtc146818::StepDayBack() {
    FellBack = false;
    (void)Retreat(RegDayOfWeek, 1, 7);
    const int d = Decode(Ram[RegDayOfMonth]);
    if (d <= 1) {
        StepMonthBack();
        Ram[RegDayOfMonth] = Encode(MonthLength());
    } else {
        Ram[RegDayOfMonth] = Encode(d > MonthLength() ? MonthLength() : d - 1);
    }
}

void TRtc146818::StepMonthBack() {
    if (Retreat(RegMonth, 1, 12)) StepYearBack();
}

void TRtc146818::StepYearBack() { (void)Retreat(RegYear, 0, 99); }

} // namespace pc
