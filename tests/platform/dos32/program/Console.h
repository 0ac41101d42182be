#pragma once
// Output of the platform's test program: standard output through DOS (the tests redirect it to
// a file or COM1), and the few DOS and BIOS calls its checks share.

#include <stdint.h>

#include <string>

#include "machine/seam/PcConstants.h"
#include "platform/dos32/Dos32.h"
#include "platform/dos32/PcPorts.h"

namespace check {

void Print(const std::string& text);
void PrintLine(const std::string& text);
std::string Hex(uint32_t value, int digits);
// One decimal place of a value given in tenths.
std::string Tenths(uint64_t tenths);

// A line the runner on the host acts on (a key sent, an NMI): QEMU's monitor command.
void AskHost(const std::string& monitorCommand);

// The BIOS's tick count in its data area (read here, not by INT 1Ah, which would take DOS's
// midnight flag).
uint32_t BiosTicks();
inline constexpr uint32_t TicksPerDay = pc::bios::TicksPerDay;

dos32::TRealRegs Call(uint8_t vector, uint32_t eax, uint32_t ebx = 0, uint32_t ecx = 0, uint32_t edx = 0);

} // namespace check
