/*
 * Supplies the monotonic time the emulated PC runs on and converts local civil time to and from
 * nanoseconds since 1980. Neither clock runs backwards: bus costs raise a floor under one and
 * advance the other.
 */
#include "machine/emulated/TimeSource.h"

#include "machine/seam/PcArithmetic.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace pc {

namespace {
constexpr int64_t DayNs = 86'400 * NsPerSecond;
} // namespace

int64_t TSystemClock::NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const int64_t host = int64_t(ts.tv_sec) * NsPerSecond + ts.tv_nsec;
    return std::max(host, Floor);
}

void TSystemClock::Spend(int64_t Ns) {
    // The cost is added to NowNs(), not to the host time, so successive costs pile up until the
    // host clock overtakes the floor.
    if (Ns > 0) Floor = NowNs() + Ns;
}

void TManualClock::Advance(int64_t Ns) {
    if (Ns <= 0) return;
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    // Tested by subtraction because Now + Ns could overflow; Now starts at 0 and never falls, so
    // Max - Now cannot.
    Now = Ns > Max - Now ? Max : Now + Ns;
}

TLocalInstant SystemLocalNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const TCivilTime time{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
    return TLocalInstant{time, now.tv_nsec};
}

TCivilTime SystemLocalTime() { return SystemLocalNow().Time; }

int64_t LocalNsFrom1980(const TLocalInstant& Local) {
    const TCivilTime& t = Local.Time;
    const int64_t seconds = (int64_t(t.Hour) * 60 + t.Minute) * 60 + t.Second;
    return DaysFrom1980(t.Year, t.Month, t.Day) * DayNs + seconds * NsPerSecond + Local.PhaseNs;
}

TLocalInstant LocalInstantFromNs(int64_t Ns) {
    int64_t days = Ns / DayNs, rest = Ns % DayNs;
    // Division truncates towards zero, so a time before 1980 borrows a day: -1 ns becomes day -1,
    // 23:59:59, phase 999,999,999.
    if (rest < 0) {
        rest += DayNs;
        --days;
    }
    const TCivilDate d = DateFromDays1980(days);
    const int64_t seconds = rest / NsPerSecond;
    return TLocalInstant{{d.Year, d.Month, d.Day, int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60)},
                         rest % NsPerSecond};
}

int64_t SystemLocalNs() { return LocalNsFrom1980(SystemLocalNow()); }

} // namespace pc
