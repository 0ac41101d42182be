/*
 * Converts between the system's real time and local calendar time. ReadLocal takes the clock once,
 * so that its date, time and nanoseconds belong to the same instant.
 */
#include "machine/linux/LocalTime.h"

#include "machine/rules/Calendar.h"

namespace pc::host {

TLocalReading ReadLocal(THostOs& Os) {
    TLocalReading r;
    const timespec now = Os.Realtime();
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &r.Local);
    r.Ns = now.tv_nsec;
    r.Day = DaysFrom1980(r.Local.tm_year + 1900, r.Local.tm_mon + 1, r.Local.tm_mday);
    r.NsOfDay = (int64_t(r.Local.tm_hour) * 3600 + r.Local.tm_min * 60 + r.Local.tm_sec) * NsPerSecond + r.Ns;
    return r;
}

bool RealtimeOfLocal(std::tm Local, long Ns, timespec& Out) {
    // Lets mktime work out daylight saving for the new date, rather than keep the old flag.
    Local.tm_isdst = -1;
    const time_t seconds = mktime(&Local);
    if (seconds == time_t(-1)) return false;
    Out = timespec{seconds, Ns};
    return true;
}

} // namespace pc::host
