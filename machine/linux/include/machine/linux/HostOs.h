#pragma once
// The operating-system calls the host machine makes, behind one interface so that the tests can
// stand a fake device and a fake clock in their place. Every call that can fail gives 0 or an errno.

#include <cstdint>
#include <ctime>

#include "machine/rules/Calendar.h"
#include "machine/seam/PcArithmetic.h"

namespace pc::host {

// A calendar moment (as the kernel's RTC driver exchanges it: full year, month 1..12) as a
// broken-down time: std::tm, or the RTC driver's rtc_time, which has the same fields.
template <class TBrokenDown>
TBrokenDown BrokenDown(const TCivilTime& Time) {
    TBrokenDown out{};
    out.tm_year = Time.Year - 1900;
    out.tm_mon = Time.Month - 1;
    out.tm_mday = Time.Day;
    out.tm_hour = Time.Hour;
    out.tm_min = Time.Minute;
    out.tm_sec = Time.Second;
    return out;
}

class THostOs {
public:
    virtual ~THostOs() = default;

    // Port access to the CMOS index/data pair and the post-code port.
    virtual int OpenPorts() = 0;
    virtual uint8_t InByte(uint16_t Port) = 0;
    virtual void OutByte(uint16_t Port, uint8_t Value) = 0;

    // The kernel's RTC device.
    virtual int ReadRtc(TCivilTime& Time) = 0;
    virtual int SetRtc(const TCivilTime& Time) = 0;

    // The system clock: CLOCK_REALTIME and CLOCK_BOOTTIME, and setting the first.
    virtual timespec Realtime() = 0;
    virtual timespec Boottime() = 0;
    virtual int SetRealtime(const timespec& Time) = 0;
};

// The one second of the seam, under the name the host's callers use.
using pc::NsPerSecond;
constexpr int64_t NsOf(const timespec& T) { return int64_t(T.tv_sec) * NsPerSecond + T.tv_nsec; }

constexpr timespec TimespecOf(int64_t Ns) {
    int64_t s = Ns / NsPerSecond, r = Ns % NsPerSecond;
    if (r < 0) {
        r += NsPerSecond;
        --s;
    }
    return timespec{time_t(s), long(r)};
}

} // namespace pc::host
