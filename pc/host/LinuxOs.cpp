#include "pc/host/LinuxOs.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/rtc.h>
#include <sys/io.h>
#include <sys/ioctl.h>
#include <sys/timex.h>
#include <unistd.h>

#include "pc/PcConstants.h"

namespace pc::host {

int TLinuxOs::OpenRtc() {
    int error = ENOENT;
    for (const char* path : {"/dev/rtc0", "/dev/rtc"}) {
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
            RtcPath = path;
            return 0;
        }
        error = errno;
    }
    return error;
}

template <typename F> int TLinuxOs::WithRtc(F Call) {
    if (RtcPath.empty()) return ENODEV;
    const int fd = open(RtcPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = Call(fd) == 0 ? 0 : errno;
    close(fd);
    return error;
}

bool TLinuxOs::ClockSynchronised() {
    timex tx{};
    tx.modes = 0; // asks, sets nothing
    const int state = adjtimex(&tx);
    return state >= 0 && state != TIME_ERROR && (tx.status & STA_UNSYNC) == 0;
}

int TLinuxOs::OpenPorts() {
    // The index/data pair is adjacent; the post-code port is asked for separately.
    if (ioperm(CmosIndexPort, 2, 1) != 0) return errno;
    if (ioperm(PostCodePort, 1, 1) != 0) return errno;
    return 0;
}

uint8_t TLinuxOs::InByte(uint16_t Port) { return inb(Port); }

void TLinuxOs::OutByte(uint16_t Port, uint8_t Value) { outb(Value, Port); }

int TLinuxOs::ReadRtc(TRtcTime& Time) {
    rtc_time t{};
    if (const int error = WithRtc([&t](int Fd) { return ioctl(Fd, RTC_RD_TIME, &t); })) return error;
    Time = TRtcTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    return 0;
}

int TLinuxOs::SetRtc(const TRtcTime& Time) {
    rtc_time t = BrokenDown<rtc_time>(Time);
    t.tm_isdst = 0;
    return WithRtc([&t](int Fd) { return ioctl(Fd, RTC_SET_TIME, &t); });
}

timespec TLinuxOs::Realtime() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

timespec TLinuxOs::Boottime() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return t;
}

int TLinuxOs::SetRealtime(const timespec& Time) {
    if (clock_settime(CLOCK_REALTIME, &Time) != 0) return errno;
    return 0;
}

} // namespace pc::host
