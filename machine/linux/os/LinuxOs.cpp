#include "machine/linux/os/LinuxOs.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <linux/rtc.h>
#include <sys/io.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/timex.h>
#include <unistd.h>

#include "machine/seam/PcConstants.h"

namespace pc::host {

TLinuxOs::~TLinuxOs() {
    if (RtcFd >= 0) close(RtcFd);
}

int TLinuxOs::OpenRtc() {
    if (RtcFd >= 0) return 0;
    int error = ENOENT;
    for (int waited = 0;; waited += BusyPollMs) {
        for (const char* path : {"/dev/rtc0", "/dev/rtc"}) {
            // Without waiting, and only a device: a FIFO put at the path neither hangs the start nor is taken.
            const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            struct stat st {};
            if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))) {
                close(fd);
                error = ENODEV;
                continue;
            }
            if (fd >= 0) {
                RtcFd = fd;
                RtcPath = path;
                return 0;
            }
            error = errno;
            // The first device is there but busy: the second is the same chip under another name.
            if (error == EBUSY) break;
        }
        if (error != EBUSY || waited >= BusyRetryMs) return error;
        const timespec pause{0, long(BusyPollMs) * 1'000'000};
        nanosleep(&pause, nullptr);
    }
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

int TLinuxOs::ReadRtc(TCivilTime& Time) {
    rtc_time t{};
    if (RtcFd < 0) return ENODEV;
    if (ioctl(RtcFd, RTC_RD_TIME, &t) != 0) return errno;
    Time = TCivilTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    return 0;
}

int TLinuxOs::SetRtc(const TCivilTime& Time) {
    rtc_time t = BrokenDown<rtc_time>(Time);
    t.tm_isdst = 0;
    if (RtcFd < 0) return ENODEV;
    return ioctl(RtcFd, RTC_SET_TIME, &t) == 0 ? 0 : errno;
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
