#include "pcmon/real16/ClockMath.h"

#include "machine/seam/MonthDays.h"
#include "machine/seam/PcConstants.h"
#include "freestanding/Divide64.h"

using namespace pc;

namespace {
constexpr uint32_t TimerHz = uint32_t(bios::TimerHz);
constexpr uint32_t NsPerSecond = 1'000'000'000;

int MonthLength(int Year, int Month) {
    const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && leap ? 29 : pc::CommonYearMonthDays[Month - 1];
}
} // namespace

uint64_t TimerTicksIn(int64_t Ns) {
    uint32_t rest;
    const uint64_t seconds = freestanding::DivideBy32(uint64_t(Ns), NsPerSecond, &rest);
    return seconds * TimerHz + freestanding::DivideBy32(uint64_t(rest) * TimerHz, NsPerSecond);
}

uint64_t MicrosecondsIn(uint64_t Ticks) {
    uint32_t rest;
    const uint64_t seconds = freestanding::DivideBy32(Ticks, TimerHz, &rest);
    return seconds * 1'000'000 + freestanding::DivideBy32(uint64_t(rest) * 1'000'000, TimerHz);
}

uint64_t HundredthsIn(uint64_t Ticks) {
    uint32_t rest;
    const uint64_t seconds = freestanding::DivideBy32(Ticks, TimerHz, &rest);
    return seconds * 100 + freestanding::DivideBy32(uint64_t(rest) * 100, TimerHz);
}

uint32_t BiosCountAt(const TRealInstant& When) {
    const pcmon::TDateTime& t = When.Time;
    const uint32_t hundredths = ((uint32_t(t.Hour) * 60 + t.Minute) * 60 + t.Second) * 100 + When.Hundredths;
    return uint32_t(freestanding::DivideBy32(uint64_t(hundredths) * dos::TickFactorNumerator, dos::TickFactorDenominator));
}

TRealInstant Later(TRealInstant When, uint64_t Hundredths) {
    pcmon::TDateTime& t = When.Time;
    constexpr uint32_t PerDay = 8'640'000;
    uint32_t rest;
    uint64_t days = freestanding::DivideBy32(Hundredths, PerDay, &rest);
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

// Zeller's congruence, whose 0 is a Saturday.
int DayOfWeek(int Year, int Month, int Day) {
    if (Month < 3) {
        Month += 12;
        --Year;
    }
    const int k = Year % 100, j = Year / 100;
    const int h = (Day + 13 * (Month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;
    return (h + 6) % 7 + 1;
}
