#pragma once
// The host machine's calls on Linux: ioperm and in/out for the ports, the RTC device's ioctls, and
// clock_gettime/clock_settime.

#include <string>

#include "pc/host/HostOs.h"

namespace pc::host {

class TLinuxOs : public THostOs {
public:

    // Finds the RTC device: /dev/rtc0, else /dev/rtc; 0 or the errno of the last try. The device
    // admits one opener at a time, so each call opens it anew and closes it at once: between two
    // calls hwclock or a time daemon can use it.
    int OpenRtc();
    std::string RtcPath;
    // The kernel's view through adjtimex (a read, no modes): a time daemon keeps the clock in step.
    static bool ClockSynchronised();

    int OpenPorts() override;
    uint8_t InByte(uint16_t Port) override;
    void OutByte(uint16_t Port, uint8_t Value) override;
    int ReadRtc(TRtcTime& Time) override;
    int SetRtc(const TRtcTime& Time) override;
    timespec Realtime() override;
    timespec Boottime() override;
    int SetRealtime(const timespec& Time) override;

private:
    // Runs Call with the device open; 0 or an errno.
    template <typename F> int WithRtc(F Call);
};

} // namespace pc::host
