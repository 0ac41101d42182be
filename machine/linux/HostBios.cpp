// INT 1Ah on the host: the tick count from the system clock's local time of day, and the RTC
// through the kernel's driver, answered in packed BCD with the century taken from the year.

#include <cerrno>

#include "machine/linux/HostMachine.h"
#include "machine/linux/LocalTime.h"
#include "machine/seam/ChipFormat.h"
#include "machine/seam/PcArithmetic.h"

namespace pc::host {

namespace {
// A packed BCD byte of the caller's, which decides what the chip is set to: false for a nibble
// above 9.
bool Unpack(uint8_t Bcd, int& Value) {
    // Value is written only on success: 59h gives 59, while 5Ah is refused.
    const int v = CheckedBcdToBin(Bcd);
    if (v < 0) return false;
    Value = v;
    return true;
}
} // namespace

// A function not listed here fails with the carry flag set, the BIOS's sign of an error.
void THostMachine::BiosInterrupt(TRegisters& Regs) {
    switch (Regs.AH()) {
    case bios::ReadCount: ReadCount(Regs); break;
    case bios::SetCount: SetCount(Regs); break;
    case bios::ReadTime: ReadRtcTime(Regs); break;
    case bios::SetTime: SetRtcTime(Regs); break;
    case bios::ReadDate: ReadRtcDate(Regs); break;
    case bios::SetDate: SetRtcDate(Regs); break;
    default: Regs.CF = true; break;
    }
}

void THostMachine::ReadCount(TRegisters& Regs) {
    const TLocalReading now = ReadLocal(System);
    const uint32_t count = TicksFromNsOfDay(now.NsOfDay);
    // The count is split over two registers: 123456h would go out as 12h in CX and 3456h in DX.
    Regs.CX = uint16_t(count >> 16);
    Regs.DX = uint16_t(count);
    // Take also remembers this day, so a second read on the same day reports no midnight passed.
    Regs.SetAL(Midnights.Take(now.Day));
}

void THostMachine::SetCount(TRegisters& Regs) {
    TLocalReading now = ReadLocal(System);
    // NsOfDayFromTicks wraps the count at one day, so any 32-bit value lands inside the current
    // local date.
    const int64_t ns = NsOfDayFromTicks(uint32_t(Regs.CX) << 16 | Regs.DX);
    std::tm local = now.Local;
    local.tm_hour = int(ns / (3600 * NsPerSecond));
    local.tm_min = int(ns / (60 * NsPerSecond) % 60);
    local.tm_sec = int(ns / NsPerSecond % 60);
    timespec target{};
    if (!RealtimeOfLocal(local, long(ns % NsPerSecond), target)) {
        // This call gives its caller no error in the registers; a failure is seen only through
        // TakeRefusals.
        Refused(SystemClockName, "mktime", EINVAL);
        return;
    }
    if (const int error = System.SetRealtime(target)) {
        Refused(SystemClockName, "clock_settime", error);
        return;
    }
    // Only the time of day was replaced, so the day read before the change still serves as the
    // base for counting midnights.
    Midnights.Rebase(now.Day);
}

void THostMachine::ReadRtcTime(TRegisters& Regs) {
    TCivilTime t;
    if (System.ReadRtc(t) != 0) {
        Regs.CF = true;
        return;
    }
    Regs.SetCH(BinToBcd(uint8_t(t.Hour)));
    Regs.SetCL(BinToBcd(uint8_t(t.Minute)));
    Regs.SetDH(BinToBcd(uint8_t(t.Second)));
    Regs.SetDL(0); // the driver keeps no daylight-saving flag
    Regs.CF = false;
}

void THostMachine::ReadRtcDate(TRegisters& Regs) {
    TCivilTime t;
    if (System.ReadRtc(t) != 0) {
        Regs.CF = true;
        return;
    }
    // The year 2026 goes out as 20h in CH and 26h in CL.
    Regs.SetCH(BinToBcd(uint8_t(t.Year / 100)));
    Regs.SetCL(BinToBcd(uint8_t(t.Year % 100)));
    Regs.SetDH(BinToBcd(uint8_t(t.Month)));
    Regs.SetDL(BinToBcd(uint8_t(t.Day)));
    Regs.CF = false;
}

// Time and date are set by separate calls, but SetRtc takes both at once. So the chip is read
// first, Change replaces its half, and the whole is written back. When Change fails halfway, only
// the local copy is spoiled and nothing reaches the chip; the refusal is then recorded as EINVAL
// without the driver being asked.
template <typename F> void THostMachine::ChangeRtc(TRegisters& Regs, F Change) {
    TCivilTime t;
    if (const int error = System.ReadRtc(t)) {
        Refused(ChipClockName, "RTC_RD_TIME", error);
        Regs.CF = true;
        return;
    }
    if (!Change(t)) {
        Refused(ChipClockName, "RTC_SET_TIME", EINVAL);
        Regs.CF = true;
        return;
    }
    if (const int error = System.SetRtc(t)) {
        Refused(ChipClockName, "RTC_SET_TIME", error);
        Regs.CF = true;
        return;
    }
    Regs.CF = false;
}

void THostMachine::SetRtcTime(TRegisters& Regs) {
    ChangeRtc(Regs, [&Regs](TCivilTime& t) {
        return Unpack(Regs.CH(), t.Hour) && Unpack(Regs.CL(), t.Minute) && Unpack(Regs.DH(), t.Second);
    });
}

void THostMachine::SetRtcDate(TRegisters& Regs) {
    // The century and year are unpacked into locals first, since the two bytes together make one
    // field.
    ChangeRtc(Regs, [&Regs](TCivilTime& t) {
        int century = 0, year = 0;
        if (!Unpack(Regs.CH(), century) || !Unpack(Regs.CL(), year)) return false;
        t.Year = century * 100 + year;
        return Unpack(Regs.DH(), t.Month) && Unpack(Regs.DL(), t.Day);
    });
}

} // namespace pc::host
