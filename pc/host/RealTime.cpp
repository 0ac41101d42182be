#include "pc/host/RealTime.h"

#include <cstdlib>

namespace pc::host {

namespace {
constexpr int64_t QuarterHour = 900;
constexpr int64_t ChipReadSlack = 2; // a chip read lags by up to a second, the offset may carry it

// Seconds of a broken-down time read as if it were UTC: the wall reading as a plain count.
int64_t WallSeconds(std::tm T) { return int64_t(timegm(&T)); }
} // namespace

int CaptureRealTime(THostOs& Os, const std::string& BootId, TJournal& Out) {
    TRtcTime chip;
    if (const int error = Os.ReadRtc(chip)) return error;
    const timespec real = Os.Realtime(), boot = Os.Boottime();
    std::tm local{};
    const time_t seconds = real.tv_sec;
    localtime_r(&seconds, &local);
    int64_t offset = WallSeconds(BrokenDown<std::tm>(chip)) - WallSeconds(local);
    // A chip on local time or on UTC is a whole number of quarter hours off; keep it exact.
    const int64_t nearest = (offset >= 0 ? offset + QuarterHour / 2 : offset - QuarterHour / 2) / QuarterHour * QuarterHour;
    if (std::llabs(offset - nearest) <= ChipReadSlack) offset = nearest;
    Out = TJournal{BootId, NsOf(real) - NsOf(boot), offset};
    return 0;
}

TRtcTime ChipTimeAt(time_t Seconds, int64_t ChipMinusLocalS) {
    std::tm local{};
    localtime_r(&Seconds, &local);
    const time_t chipSeconds = time_t(WallSeconds(local) + ChipMinusLocalS);
    std::tm chip{};
    gmtime_r(&chipSeconds, &chip);
    return TRtcTime{chip.tm_year + 1900, chip.tm_mon + 1, chip.tm_mday, chip.tm_hour, chip.tm_min, chip.tm_sec};
}

bool RestoreRealTime(THostOs& Os, const TJournal& J, std::vector<TRefusal>& Refusals,
                     const std::function<void(int64_t Ns)>& Sleep) {
    bool ok = true;
    const timespec real = TimespecOf(NsOf(Os.Boottime()) + J.RealMinusBoottimeNs);
    if (const int error = Os.SetRealtime(real)) {
        Refusals.push_back(TRefusal{SystemClockName, "clock_settime", error});
        ok = false;
    }
    // Wait for the chip's own turn of a second; a chip that cannot be read is still written.
    TRtcTime first, now;
    if (Os.ReadRtc(first) == 0) {
        // Bounded by the count of polls too, should the boot clock not move.
        const int64_t until = NsOf(Os.Boottime()) + ChipTurnWaitNs;
        int64_t polls = ChipTurnWaitNs / ChipPollNs;
        do Sleep(ChipPollNs);
        while (Os.ReadRtc(now) == 0 && now.Second == first.Second && NsOf(Os.Boottime()) < until && --polls > 0);
    }
    // The real time from the anchor, whether or not the system clock took it.
    const int64_t realNs = NsOf(Os.Boottime()) + J.RealMinusBoottimeNs;
    const time_t nearest = time_t((realNs + NsPerSecond / 2) / NsPerSecond);
    if (const int error = Os.SetRtc(ChipTimeAt(nearest, J.ChipMinusLocalS))) {
        Refusals.push_back(TRefusal{ChipClockName, "RTC_SET_TIME", error});
        ok = false;
    }
    return ok;
}

} // namespace pc::host
