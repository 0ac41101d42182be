// Inside the test PC only: reads its clocks against the undisturbed CLOCK_BOOTTIME and prints
// the results on the serial line. It sets no system clock but for step, the administrator's
// correction. What needs port access or changes a clock, the chip or the kernel's time state
// refuses to run outside the test PC (its kernel command line says vtr_term=).
//   guest-clock anchor          CLOCK_REALTIME - CLOCK_BOOTTIME in ns, taken before any change
//   guest-clock check ANCHOR [PREFIX]   system_ms= and chip_ms=: how far each is from the true
//                               time; the chip against local time (TZ) when /etc/adjtime says LOCAL;
//                               through the ports (BCD, 24-hour) while another program holds the device
//   guest-clock setchip YYYY-MM-DDTHH:MM:SS   sets the chip alone through the RTC driver
//   guest-clock setreg REG VALUE / getreg REG   a CMOS register through the ports, in hex
//   guest-clock rtc             the chip's reading through the RTC driver
//   guest-clock iodelay N       the cost of one post-code port write, over N writes
//   guest-clock synced          marks the kernel's clock synchronised, as a time daemon would
//   guest-clock unsynced        marks it unsynchronised again, as adjtimex --status 64 would
//   guest-clock step SECONDS    steps the system clock by whole seconds, keeping the fraction, as an
//                               administrator's correction would
//   guest-clock flock PATH SECONDS   opens PATH for reading and holds an flock on it for SECONDS;
//                               prints flock=held, or flock=refused and why
//   guest-clock without CAP PROG ARG...   runs PROG with capability number CAP out of the bounding
//                               set, as a container leaves root

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/rtc.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/io.h>
#include <sys/ioctl.h>
#include <sys/timex.h>
#include <unistd.h>

namespace {

int64_t Ns(clockid_t Clock) {
    timespec t{};
    clock_gettime(Clock, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool ReadChip(int Fd, rtc_time& T) { return ioctl(Fd, RTC_RD_TIME, &T) == 0; }

int64_t ChipSeconds(rtc_time T) {
    std::tm tm{};
    tm.tm_year = T.tm_year;
    tm.tm_mon = T.tm_mon;
    tm.tm_mday = T.tm_mday;
    tm.tm_hour = T.tm_hour;
    tm.tm_min = T.tm_min;
    tm.tm_sec = T.tm_sec;
    return int64_t(timegm(&tm));
}

int OpenRtc() {
    const int fd = open("/dev/rtc0", O_RDONLY);
    if (fd < 0) std::printf("guest-clock: /dev/rtc0: %s\n", std::strerror(errno));
    return fd;
}

// hwclock's convention, read here independently of the program under test.
bool ChipOnLocalTime() {
    std::FILE* f = std::fopen("/etc/adjtime", "r");
    if (f == nullptr) return false;
    char line[64] = {};
    bool local = false;
    for (int n = 0; n < 3 && std::fgets(line, sizeof line, f) != nullptr; ++n) local = n == 2 && std::strncmp(line, "LOCAL", 5) == 0;
    std::fclose(f);
    return local;
}

bool InTestPc() {
    std::FILE* f = std::fopen("/proc/cmdline", "r");
    char line[1024] = {};
    const bool read = f != nullptr && std::fgets(line, sizeof line, f) != nullptr;
    if (f != nullptr) std::fclose(f);
    if (read && std::strstr(line, "vtr_term=") != nullptr) return true;
    std::printf("guest-clock: not in the test PC, refused\n");
    return false;
}

int Bcd(uint8_t B) { return (B >> 4) * 10 + (B & 0x0F); }

uint8_t Cmos(uint8_t Reg) {
    outb(Reg, 0x70);
    return inb(0x71);
}

// The chip through the ports, in BCD and 24-hour form, once its update flag is clear.
bool ReadChipPorts(rtc_time& T) {
    for (int i = 0; i < 10'000 && (Cmos(0x0A) & 0x80); ++i) {
    }
    T.tm_sec = Bcd(Cmos(0x00));
    T.tm_min = Bcd(Cmos(0x02));
    T.tm_hour = Bcd(Cmos(0x04));
    T.tm_mday = Bcd(Cmos(0x07));
    T.tm_mon = Bcd(Cmos(0x08)) - 1;
    T.tm_year = Bcd(Cmos(0x32)) * 100 + Bcd(Cmos(0x09)) - 1900;
    outb(0x0D, 0x70);
    return true;
}

int Check(int64_t Anchor, const char* Prefix) {
    const int64_t trueNow = Ns(CLOCK_BOOTTIME) + Anchor;
    const double systemMs = double(Ns(CLOCK_REALTIME) - trueNow) / 1e6;
    const int fd = open("/dev/rtc0", O_RDONLY);
    if (fd < 0 && (errno != EBUSY || !InTestPc() || ioperm(0x70, 2, 1) != 0)) {
        std::printf("guest-clock: /dev/rtc0: %s\n", std::strerror(errno));
        return 1;
    }
    const auto read = [fd](rtc_time& T) { return fd >= 0 ? ReadChip(fd, T) : ReadChipPorts(T); };
    // The chip's second is exact at the moment it turns: wait for that and compare.
    rtc_time first{}, now{};
    if (!read(first)) return 1;
    const int64_t limit = Ns(CLOCK_BOOTTIME) + 2'500'000'000;
    do {
        usleep(500);
        if (!read(now)) return 1;
    } while (now.tm_sec == first.tm_sec && Ns(CLOCK_BOOTTIME) < limit);
    const int64_t turned = Ns(CLOCK_BOOTTIME) + Anchor;
    int64_t zoneOffsetS = 0;
    if (ChipOnLocalTime()) {
        const time_t s = time_t(turned / 1'000'000'000);
        std::tm local{};
        localtime_r(&s, &local);
        zoneOffsetS = local.tm_gmtoff;
    }
    const double chipMs = double((ChipSeconds(now) - zoneOffsetS) * 1'000'000'000 - turned) / 1e6;
    std::printf("%ssystem_ms=%.1f %schip_ms=%.1f\n", Prefix, systemMs, Prefix, chipMs);
    return 0;
}

int Rtc() {
    const int fd = OpenRtc();
    rtc_time t{};
    if (fd < 0 || !ReadChip(fd, t)) return 1;
    std::printf("rtc=%04d-%02d-%02dT%02d:%02d:%02d\n", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                t.tm_sec);
    return 0;
}


// The kernel moves from the early TSC clocksource to the calibrated one about 2 s after boot, and
// that change clears the synchronised state again: wait for it first.
void WaitForFinalClocksource() {
    for (int i = 0; i < 100; ++i) {
        std::FILE* f = std::fopen("/sys/devices/system/clocksource/clocksource0/current_clocksource", "r");
        char name[64] = {};
        const bool read = f != nullptr && std::fgets(name, sizeof name, f) != nullptr;
        if (f != nullptr) std::fclose(f);
        if (read && std::strncmp(name, "tsc-early", 9) != 0) return;
        usleep(100'000);
    }
}

int Synced() {
    if (!InTestPc()) return 1;
    WaitForFinalClocksource();
    timex tx{};
    // STA_UNSYNC clear, and a small error bound: the kernel marks the clock unsynchronised again
    // once the bound it grows each second passes 16 s.
    tx.modes = ADJ_STATUS | ADJ_MAXERROR | ADJ_ESTERROR;
    tx.status = 0;
    tx.maxerror = 0;
    tx.esterror = 0;
    if (adjtimex(&tx) < 0) {
        std::printf("guest-clock: adjtimex: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int Unsynced() {
    if (!InTestPc()) return 1;
    timex tx{};
    tx.modes = ADJ_STATUS;
    tx.status = STA_UNSYNC;
    if (adjtimex(&tx) < 0) {
        std::printf("guest-clock: adjtimex: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int Step(long Seconds) {
    if (!InTestPc()) return 1;
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec += Seconds;
    if (clock_settime(CLOCK_REALTIME, &t) != 0) {
        std::printf("guest-clock: clock_settime: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int Flock(const char* Path, int Seconds) {
    const int fd = open(Path, O_RDONLY | O_NONBLOCK);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::printf("flock=refused (%s)\n", std::strerror(errno));
        return 1;
    }
    std::printf("flock=held\n");
    std::fflush(stdout);
    sleep(unsigned(Seconds));
    return 0;
}

int IoDelay(long Writes) {
    if (!InTestPc()) return 1;
    if (ioperm(0x80, 1, 1) != 0) {
        std::printf("guest-clock: ioperm: %s\n", std::strerror(errno));
        return 1;
    }
    const int64_t start = Ns(CLOCK_MONOTONIC);
    for (long i = 0; i < Writes; ++i) outb(0, 0x80);
    const int64_t spent = Ns(CLOCK_MONOTONIC) - start;
    std::printf("iodelay_ns=%.0f over %ld writes\n", double(spent) / double(Writes), Writes);
    return 0;
}

int SetChip(const char* Moment) {
    if (!InTestPc()) return 1;
    rtc_time t{};
    if (std::sscanf(Moment, "%d-%d-%dT%d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min, &t.tm_sec) != 6)
        return 2;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    const int fd = OpenRtc();
    if (fd < 0) return 1;
    if (ioctl(fd, RTC_SET_TIME, &t) != 0) {
        std::printf("guest-clock: RTC_SET_TIME: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int Register(const char* Reg, const char* Value) {
    if (!InTestPc()) return 1;
    if (ioperm(0x70, 2, 1) != 0) {
        std::printf("guest-clock: ioperm: %s\n", std::strerror(errno));
        return 1;
    }
    outb(uint8_t(std::strtoul(Reg, nullptr, 16)), 0x70);
    if (Value != nullptr) outb(uint8_t(std::strtoul(Value, nullptr, 16)), 0x71);
    else std::printf("reg=%02X\n", unsigned(inb(0x71)));
    outb(0x0D, 0x70);
    return 0;
}

int Without(int Cap, char** Argv) {
    if (prctl(PR_CAPBSET_DROP, Cap, 0, 0, 0) != 0) {
        std::printf("guest-clock: PR_CAPBSET_DROP %d: %s\n", Cap, std::strerror(errno));
        return 1;
    }
    execv(Argv[0], Argv);
    std::printf("guest-clock: %s: %s\n", Argv[0], std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "anchor") == 0) {
        std::printf("%" PRId64 "\n", Ns(CLOCK_REALTIME) - Ns(CLOCK_BOOTTIME));
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0) return Check(std::strtoll(argv[2], nullptr, 10), argc >= 4 ? argv[3] : "");
    if (argc >= 3 && std::strcmp(argv[1], "setchip") == 0) return SetChip(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "setreg") == 0) return Register(argv[2], argv[3]);
    if (argc >= 3 && std::strcmp(argv[1], "getreg") == 0) return Register(argv[2], nullptr);
    if (argc >= 2 && std::strcmp(argv[1], "rtc") == 0) return Rtc();
    if (argc >= 3 && std::strcmp(argv[1], "iodelay") == 0) return IoDelay(std::atol(argv[2]));
    if (argc >= 2 && std::strcmp(argv[1], "synced") == 0) return Synced();
    if (argc >= 2 && std::strcmp(argv[1], "unsynced") == 0) return Unsynced();
    if (argc >= 3 && std::strcmp(argv[1], "step") == 0) return Step(std::atol(argv[2]));
    if (argc >= 4 && std::strcmp(argv[1], "flock") == 0) return Flock(argv[2], std::atoi(argv[3]));
    if (argc >= 4 && std::strcmp(argv[1], "without") == 0) return Without(std::atoi(argv[2]), argv + 3);
    std::fprintf(stderr, "usage: guest-clock anchor | check ANCHOR [PREFIX] | rtc | setchip MOMENT | setreg REG VALUE |"
                         " getreg REG | iodelay N | synced | unsynced | step SECONDS | flock PATH SECONDS | without CAP PROG...\n");
    return 2;
}
