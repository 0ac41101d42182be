#pragma once
// Taking the real time down before a simulation, and putting it back from that note: the system
// clock from the CLOCK_BOOTTIME anchor, then the chip with the error it had from its own zone's time.

#include <functional>
#include <string>
#include <vector>

#include "machine/linux/ChipPorts.h"
#include "machine/linux/HostMachine.h"
#include "machine/linux/HostOs.h"
#include "machine/linux/Journal.h"

namespace pc::host {

// The real time a journal may hold: from 1970-01-01 (the system clock holds nothing earlier) up to
// the end of 2261, past any year the system clock can be set to (about 2232 on Linux).
inline constexpr int64_t FirstRealS = 0;
inline constexpr int64_t LastRealS = 9'183'110'399;  // 2261-12-31 23:59:59 UTC
// The chip's error from its zone's time, either way: 200 years, past any chip's calendar.
inline constexpr int64_t ChipErrorBoundS = 200LL * 366 * 86'400;

// 0, or the errno of RTC_RD_TIME (EINVAL for fields the chip holds in its own form that are no
// time); ERANGE for a chip further off than ChipErrorBoundS. WithRegisters records the control
// and alarm registers too. A chip in a form the driver does not serve is read through the ports.
int CaptureRealTime(THostOs& Os, const TCmosAccess& Cmos, const std::string& BootId, TChipZone Zone, bool WithRegisters,
                    TJournal& Out);

// Why J's numbers cannot be a real time and a chip error (the real time taken at the boot clock
// BoottimeNs); empty when they can.
std::string JournalValuesProblem(const TJournal& J, int64_t BoottimeNs);

// The refusals a restore's earlier steps met (Before) that still stand once the exact restore
// came after them (its own refusals in Exact): those for a clock it could not put back either.
std::vector<TRefusal> StillRefused(const std::vector<TRefusal>& Before, const std::vector<TRefusal>& Exact);

// The chip's fields for a system-clock moment, in the chip's zone, with the journal's error.
TCivilTime ChipTimeAt(time_t Seconds, const TJournal& J);

// Sets the system clock to the real time, then the chip: first the registers the journal recorded
// (A, the alarms, B), then its time. A set through the RTC driver keeps the chip's phase (the
// driver does not restart its divider), so the chip is given the real second first (a chip whose
// time cannot be read can be then, and a set that moves the chip's phase has moved it), then
// written at its own turn of a second, found by reading it (through Sleep between reads, for at
// most ChipTurnWaitNs), with the real second nearest that moment; a chip in a form the driver does not serve is read and written through the
// ports in its own form instead, so it never holds a time it then misreads. Every refusal is
// added to Refusals (a register that does not read back as recorded too); true when all was set.
// The chip's registers are reached through Cmos; register D is read last, so that it is the one
// selected, as the refresh leaves it.
inline constexpr int64_t ChipTurnWaitNs = 1'200'000'000;
inline constexpr int64_t ChipPollNs = 1'000'000;
bool RestoreRealTime(THostOs& Os, const TCmosAccess& Cmos, const TJournal& J, std::vector<TRefusal>& Refusals,
                     const std::function<void(int64_t Ns)>& Sleep);

} // namespace pc::host
