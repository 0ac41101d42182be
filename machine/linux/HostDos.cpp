// INT 21h 2Ah-2Dh on the host: DOS's date and time are the system clock's, in local time, with
// DOS's rules for what may be set.

#include "machine/linux/HostMachine.h"
#include "machine/linux/LocalTime.h"
#include "machine/rules/DosRules.h"

namespace pc::host {

// Other functions return with the registers unchanged.
void THostMachine::DosInterrupt(TRegisters& Regs) {
    switch (Regs.AH()) {
    case dos::GetDate: GetDosDate(Regs); break;
    case dos::SetDate: SetDosDate(Regs); break;
    case dos::GetTime: GetDosTime(Regs); break;
    case dos::SetTime: SetDosTime(Regs); break;
    default: break;
    }
}

void THostMachine::GetDosDate(TRegisters& Regs) {
    const TLocalReading now = ReadLocal(System);
    // The C library counts years from 1900 and months from 0, DOS the full year and months from 1;
    // both count weekdays from Sunday as 0.
    Regs.CX = uint16_t(now.Local.tm_year + 1900);
    Regs.SetDH(uint8_t(now.Local.tm_mon + 1));
    Regs.SetDL(uint8_t(now.Local.tm_mday));
    Regs.SetAL(uint8_t(now.Local.tm_wday));
}

void THostMachine::GetDosTime(TRegisters& Regs) {
    const TLocalReading now = ReadLocal(System);
    Regs.SetCH(uint8_t(now.Local.tm_hour));
    Regs.SetCL(uint8_t(now.Local.tm_min));
    // A leap second may read as 60, which DOS has no place for.
    Regs.SetDH(uint8_t(now.Local.tm_sec > 59 ? 59 : now.Local.tm_sec));
    // A hundredth is 10,000,000 ns: 987,654,321 ns gives 98.
    Regs.SetDL(uint8_t(now.Ns / (NsPerSecond / 100)));
}

void THostMachine::SetDosDate(TRegisters& Regs) {
    const int year = Regs.CX, month = Regs.DH(), day = Regs.DL();
    if (!dos::AcceptsDate(year, month, day)) {
        Regs.SetAL(dos::Refused);
        return;
    }
    // Only the date is replaced; the time of day, down to the nanosecond, is carried over from
    // this reading.
    const TLocalReading now = ReadLocal(System);
    std::tm local = now.Local;
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    timespec target{};
    if (!RealtimeOfLocal(local, now.Ns, target)) {
        Regs.SetAL(dos::Refused);
        return;
    }
    SetSystemClock(Regs, target);
}

void THostMachine::SetDosTime(TRegisters& Regs) {
    const int hour = Regs.CH(), minute = Regs.CL(), second = Regs.DH(), hundredths = Regs.DL();
    if (!dos::AcceptsTime(hour, minute, second, hundredths)) {
        Regs.SetAL(dos::Refused);
        return;
    }
    // The reverse of SetDosDate: today's local date is kept, and 50 hundredths become 500,000,000
    // ns.
    std::tm local = ReadLocal(System).Local;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    timespec target{};
    if (!RealtimeOfLocal(local, long(hundredths) * (NsPerSecond / 100), target)) {
        Regs.SetAL(dos::Refused);
        return;
    }
    SetSystemClock(Regs, target);
}

void THostMachine::SetSystemClock(TRegisters& Regs, const timespec& Time) {
    if (const int error = System.SetRealtime(Time)) {
        Refused(SystemClockName, "clock_settime", error);
        Regs.SetAL(dos::Refused);
        return;
    }
    // The clock is read again after the change, so that the midnight counter starts from the new
    // day. Without this, a date set forward would show up in the next INT 1Ah count as midnights
    // passed.
    Midnights.Rebase(ReadLocal(System).Day);
    Regs.SetAL(dos::Accepted);
}

} // namespace pc::host
