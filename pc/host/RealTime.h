#pragma once
// Taking the real time down before a simulation, and putting it back from that note: the system
// clock from the CLOCK_BOOTTIME anchor, then the chip with the offset it had from local time.

#include <functional>
#include <string>
#include <vector>

#include "pc/host/HostMachine.h"
#include "pc/host/HostOs.h"
#include "pc/host/Journal.h"

namespace pc::host {

// 0, or the errno of RTC_RD_TIME.
int CaptureRealTime(THostOs& Os, const std::string& BootId, TJournal& Out);

// The chip's fields for a system-clock moment, with the journal's chip offset.
TRtcTime ChipTimeAt(time_t Seconds, int64_t ChipMinusLocalS);

// Sets the system clock to the real time, then the chip. A set through the RTC driver keeps the
// chip's phase (the driver does not restart its divider), so the chip is written at its own turn
// of a second, found by reading it (through Sleep between reads, for at most ChipTurnWaitNs),
// with the real second nearest that moment. Every refusal is added to Refusals; true when both
// were set.
inline constexpr int64_t ChipTurnWaitNs = 1'200'000'000;
inline constexpr int64_t ChipPollNs = 1'000'000;
bool RestoreRealTime(THostOs& Os, const TJournal& J, std::vector<TRefusal>& Refusals,
                     const std::function<void(int64_t Ns)>& Sleep);

} // namespace pc::host
