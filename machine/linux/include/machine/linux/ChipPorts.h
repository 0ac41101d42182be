#pragma once
// The clock chip through the CMOS ports, in the chip's own form: the data mode and hour form that
// register B chooses. The kernel's RTC driver on a PC reads and writes BCD, 24-hour fields
// whatever B says, so a chip in another form is read and set here instead; pcmon's boot sets the
// chip this way too.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machine/linux/HostOs.h"
#include "machine/rules/Calendar.h"
#include "machine/seam/Machine.h"
#include "machine/seam/PcConstants.h"

namespace pc::host {

// A register read or written: the index written to port 70h, then the data port.
struct TCmosAccess {
    std::function<uint8_t(uint8_t Register)> Read;
    std::function<void(uint8_t Register, uint8_t Value)> Write;
};

// Straight through the host's ports, or through a machine's, which then knows what was written.
TCmosAccess CmosOf(THostOs& Os);
TCmosAccess CmosOf(TMachine& Machine);

// The form the driver reads and writes: BCD, 24-hour.
constexpr bool DriverServes(uint8_t B) { return (B & cmos::DM) == 0 && (B & cmos::Hour24) != 0; }

// The fields as the chip holds them in B's form (read after the update-in-progress flag clears,
// or after a bounded wait for it); false when one is not a value of its field. The century byte
// gives the century where it holds one of 19..99, else years below 80 are taken as 20xx.
bool ReadChipTime(const TCmosAccess& Cmos, TCivilTime& Out);

// Sets SET in B, writes the fields (day of the week and century byte too) in B's form, and puts
// B back as it was.
void WriteChipTime(const TCmosAccess& Cmos, const TCivilTime& Time);

// What in registers A and B keeps the driver from serving the chip: a divider that does not run,
// SET held, and binary or 12-hour fields, each as the sentence of a box that refuses Simulate.
// Empty when the chip runs in the driver's form.
std::vector<std::string> ModeFindings(uint8_t A, uint8_t B);

} // namespace pc::host
