#pragma once
// The host machine's calls on Linux: ioperm and in/out for the ports, the RTC device's ioctls, and
// clock_gettime/clock_settime.

#include <string>

#include "pc/host/HostOs.h"

namespace pc::host {

class TLinuxOs : public THostOs {
public:
    TLinuxOs() = default;
    ~TLinuxOs() override;
    TLinuxOs(const TLinuxOs&) = delete;
    TLinuxOs& operator=(const TLinuxOs&) = delete;

    // /dev/rtc0, else /dev/rtc; 0 or the errno of the last try. The path that opened is in RtcPath.
    int OpenRtc();
    std::string RtcPath;

    int OpenPorts() override;
    uint8_t InByte(uint16_t Port) override;
    void OutByte(uint16_t Port, uint8_t Value) override;
    int ReadRtc(TRtcTime& Time) override;
    int SetRtc(const TRtcTime& Time) override;
    timespec Realtime() override;
    timespec Boottime() override;
    int SetRealtime(const timespec& Time) override;

private:
    int RtcFd = -1;
};

} // namespace pc::host
