#pragma once
// The host machine's calls on Linux: ioperm and in/out for the ports, the RTC device's ioctls, and
// clock_gettime/clock_settime.

#include <string>

#include "machine/linux/HostOs.h"

namespace pc::host {

class TLinuxOs : public THostOs {
public:
    // A device that another program holds is tried again for this long before the start gives up.
    static constexpr int BusyRetryMs = 3000, BusyPollMs = 100;

    TLinuxOs() = default;
    ~TLinuxOs() override;
    TLinuxOs(const TLinuxOs&) = delete;
    TLinuxOs& operator=(const TLinuxOs&) = delete;

    // Opens the RTC device, /dev/rtc0, else /dev/rtc, and holds it for the whole run: every call
    // goes through that one descriptor, and the driver admits one opener, so no other program's
    // ioctls come between ours. 0 or the errno of the last try (EBUSY once the retries ran out).
    int OpenRtc();
    std::string RtcPath;
    // The kernel's view through adjtimex (a read, no modes): a time daemon keeps the clock in step.
    static bool ClockSynchronised();

    int OpenPorts() override;
    uint8_t InByte(uint16_t Port) override;
    void OutByte(uint16_t Port, uint8_t Value) override;
    int ReadRtc(TCivilTime& Time) override;
    int SetRtc(const TCivilTime& Time) override;
    timespec Realtime() override;
    timespec Boottime() override;
    int SetRealtime(const timespec& Time) override;

private:
    int RtcFd = -1;
};

} // namespace pc::host
