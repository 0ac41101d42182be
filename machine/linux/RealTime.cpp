#include "machine/linux/RealTime.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "machine/linux/ChipPorts.h"

namespace pc::host {

namespace {
constexpr int64_t QuarterHour = 900;
constexpr int64_t ChipReadSlack = 2; // a chip read lags by up to a second, the error may carry it

// Seconds of a broken-down time read as if it were UTC: the wall reading as a plain count.
int64_t WallSeconds(std::tm T) { return int64_t(timegm(&T)); }

// The local time of the zone a journal recorded, while it lives; the zone in effect comes back.
class TZoneScope {
public:
    explicit TZoneScope(const TJournal& J) : Active(J.ChipZone == TChipZone::Local && J.ZoneRecorded) {
        if (!Active) return;
        if (const char* tz = std::getenv("TZ")) Saved = tz;
        if (J.TzSet) setenv("TZ", J.Tz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ~TZoneScope() {
        if (!Active) return;
        if (Saved) setenv("TZ", Saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    TZoneScope(const TZoneScope&) = delete;
    TZoneScope& operator=(const TZoneScope&) = delete;

private:
    bool Active;
    std::optional<std::string> Saved;
};

// Register D selected again when the scope ends, as the refresh leaves it and expects to find it.
class TRefreshSelection {
public:
    explicit TRefreshSelection(const TCmosAccess& Cmos) : Access(Cmos) {}
    ~TRefreshSelection() { Access.Read(cmos::RegD); }
    TRefreshSelection(const TRefreshSelection&) = delete;
    TRefreshSelection& operator=(const TRefreshSelection&) = delete;

private:
    const TCmosAccess& Access;
};

// The chip's time through the driver where it serves the chip's form, else through the ports.
int ReadChip(THostOs& Os, const TCmosAccess& Cmos, bool Driver, TCivilTime& Out) {
    if (Driver) return Os.ReadRtc(Out);
    return ReadChipTime(Cmos, Out) ? 0 : EINVAL;
}

// The wall reading of the chip's zone at a system-clock moment, as a plain count.
int64_t ZoneSeconds(time_t Seconds, TChipZone Zone) {
    if (Zone == TChipZone::Utc) return int64_t(Seconds);
    std::tm local{};
    localtime_r(&Seconds, &local);
    return WallSeconds(local);
}
} // namespace

int CaptureRealTime(THostOs& Os, const TCmosAccess& Cmos, const std::string& BootId, TChipZone Zone, bool WithRegisters,
                    TJournal& Out) {
    const TRefreshSelection selection(Cmos);
    const TCmosAccess& cmos = Cmos;
    const uint8_t b = cmos.Read(cmos::RegB);
    TCivilTime chip;
    if (const int error = ReadChip(Os, cmos, DriverServes(b), chip)) return error;
    const timespec real = Os.Realtime(), boot = Os.Boottime();
    TJournal j;
    j.BootId = BootId;
    j.RealMinusBoottimeNs = NsOf(real) - NsOf(boot);
    j.ChipZone = Zone;
    if (const char* tz = std::getenv("TZ"); tz != nullptr && Zone == TChipZone::Local) {
        j.TzSet = true;
        j.Tz = tz;
    }
    int64_t error = WallSeconds(BrokenDown<std::tm>(chip)) - ZoneSeconds(real.tv_sec, Zone);
    // A chip set for another zone is a whole number of quarter hours off; keep it exact.
    const int64_t nearest = (error >= 0 ? error + QuarterHour / 2 : error - QuarterHour / 2) / QuarterHour * QuarterHour;
    if (std::llabs(error - nearest) <= ChipReadSlack) error = nearest;
    if (std::llabs(error) > ChipErrorBoundS) return ERANGE;
    j.ChipErrorS = error;
    if (WithRegisters) {
        j.RegistersRecorded = true;
        j.Registers = TChipRegisters{uint8_t(cmos.Read(cmos::RegA) & ~cmos::UIP), b, cmos.Read(cmos::RegSecondsAlarm),
                                     cmos.Read(cmos::RegMinutesAlarm), cmos.Read(cmos::RegHoursAlarm)};
    }
    Out = j;
    return 0;
}

std::string JournalValuesProblem(const TJournal& J, int64_t BoottimeNs) {
    int64_t realNs = 0;
    if (__builtin_add_overflow(J.RealMinusBoottimeNs, BoottimeNs, &realNs) || realNs < FirstRealS * NsPerSecond ||
        realNs / NsPerSecond > LastRealS)
        return "its real time is outside 1970-01-01 to 2261-12-31";
    if (J.ChipErrorS < -ChipErrorBoundS || J.ChipErrorS > ChipErrorBoundS)
        return "its clock chip error is more than 200 years";
    if (J.TzSet && J.Tz.size() > TJournalFile::MaxTzLength) return "its zone is too long";
    return {};
}

std::vector<TRefusal> StillRefused(const std::vector<TRefusal>& Before, const std::vector<TRefusal>& Exact) {
    std::vector<TRefusal> standing;
    for (const TRefusal& r : Before)
        if (std::any_of(Exact.begin(), Exact.end(), [&r](const TRefusal& E) { return E.Clock == r.Clock; }))
            standing.push_back(r);
    return standing;
}

TCivilTime ChipTimeAt(time_t Seconds, const TJournal& J) {
    const TZoneScope zone(J);
    const time_t chipSeconds = time_t(ZoneSeconds(Seconds, J.ChipZone) + J.ChipErrorS);
    std::tm chip{};
    gmtime_r(&chipSeconds, &chip);
    return TCivilTime{chip.tm_year + 1900, chip.tm_mon + 1, chip.tm_mday, chip.tm_hour, chip.tm_min, chip.tm_sec};
}

bool RestoreRealTime(THostOs& Os, const TCmosAccess& Cmos, const TJournal& J, std::vector<TRefusal>& Refusals,
                     const std::function<void(int64_t Ns)>& Sleep) {
    bool ok = true;
    const TRefreshSelection selection(Cmos);
    const TCmosAccess& cmos = Cmos;
    if (J.RegistersRecorded) {
        // The divider and the form first: the time then goes in as the chip will read it.
        cmos.Write(cmos::RegA, uint8_t(J.Registers.A & ~cmos::UIP));
        cmos.Write(cmos::RegSecondsAlarm, J.Registers.SecondsAlarm);
        cmos.Write(cmos::RegMinutesAlarm, J.Registers.MinutesAlarm);
        cmos.Write(cmos::RegHoursAlarm, J.Registers.HoursAlarm);
        cmos.Write(cmos::RegB, J.Registers.B);
    }
    const auto registersBack = [&] {
        if (!J.RegistersRecorded) return true;
        const uint8_t a = uint8_t(cmos.Read(cmos::RegA) & ~cmos::UIP), b = cmos.Read(cmos::RegB);
        bool same = true;
        for (const auto& [name, read, wanted] :
             {std::tuple{"register A of the clock chip", a, uint8_t(J.Registers.A & ~cmos::UIP)},
              std::tuple{"register B of the clock chip", b, J.Registers.B}})
            if (read != wanted) {
                Refusals.push_back(TRefusal{name, "port 71h", EIO});
                same = false;
            }
        return same;
    };
    const timespec real = TimespecOf(NsOf(Os.Boottime()) + J.RealMinusBoottimeNs);
    if (const int error = Os.SetRealtime(real)) {
        Refusals.push_back(TRefusal{SystemClockName, "clock_settime", error});
        // A real time the system refuses as a value is no time for the chip either.
        if (error == EINVAL || error == ERANGE) {
            registersBack();
            return false;
        }
        ok = false;
    }
    const bool driver = DriverServes(cmos.Read(cmos::RegB));
    const auto setChip = [&](time_t Seconds) {
        if (!driver) {
            WriteChipTime(cmos, ChipTimeAt(Seconds, J));
            return 0;
        }
        return Os.SetRtc(ChipTimeAt(Seconds, J));
    };
    const auto realNow = [&] { return NsOf(Os.Boottime()) + J.RealMinusBoottimeNs; };
    // Wait for the chip's own turn of a second.
    const auto awaitTurn = [&] {
        TCivilTime first, now;
        if (ReadChip(Os, cmos, driver, first) != 0) return;
        // Bounded by the count of polls too, should the boot clock not move.
        const int64_t until = NsOf(Os.Boottime()) + ChipTurnWaitNs;
        int64_t polls = ChipTurnWaitNs / ChipPollNs;
        do Sleep(ChipPollNs);
        while (ReadChip(Os, cmos, driver, now) == 0 && now.Second == first.Second && NsOf(Os.Boottime()) < until &&
               --polls > 0);
    };
    // The real second first: a chip whose time cannot be read (a year the driver refuses, a field
    // that is no number) can be read after it, and a chip whose phase a set moves (QEMU's does as it
    // leaves a time before 1970) has moved it before its turn is measured.
    if (setChip(time_t(realNow() / NsPerSecond)) == 0) awaitTurn();
    // The real time from the anchor, whether or not the system clock took it.
    const time_t nearest = time_t((realNow() + NsPerSecond / 2) / NsPerSecond);
    if (const int error = setChip(nearest)) {
        Refusals.push_back(TRefusal{ChipClockName, "RTC_SET_TIME", error});
        ok = false;
    }
    return registersBack() && ok;
}

} // namespace pc::host
