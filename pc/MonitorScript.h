#pragma once
// One line of a pcmon script, parsed. Commands (case does not matter, '#' starts a comment, hex
// numbers have no suffix):
//   power none | power NN            before boot: the driver absent, or loaded in state NN
//   boot YYYY-MM-DD HH:MM:SS         power on (years 1900 to 2099)
//   wait N UNIT | wait NUNIT         UNIT s, ms, us or ns; at most MaxWaitNs
//   wait until cmos RR & MM = VV within N UNIT
//   wait irq within N UNIT           poll until the condition holds, at most MaxWithinNs
//   irq                              IRQ 8 as 00 or 01, without touching the chip
//   out PP VV | in PP                a port byte
//   cmos RR | cmos RR VV             out 70 RR, then in 71 or out 71 VV
//   int VV [AX=hhhh] [BX=hhhh] [CX=hhhh] [DX=hhhh]

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/Calendar.h"
#include "pc/Machine.h"

namespace pc {

enum class TMonitorOp { None, Power, Boot, Wait, WaitUntilCmos, WaitIrq, Irq, Out, In, CmosRead, CmosWrite, Int };

struct TMonitorCommand {
    TMonitorOp Op = TMonitorOp::None; // None: a blank or comment line
    bool DriverLoaded = true;
    uint8_t DriverState = 0;
    TCivilTime Boot{};
    int64_t WaitNs = 0; // a wait's length, or the limit of a wait until
    uint16_t Port = 0;  // the port, or the CMOS register for cmos and wait until
    uint8_t Value = 0;
    uint8_t Mask = 0;   // wait until: (register & Mask) == Value
    uint8_t Vector = 0;
    TRegisters Regs;
};

struct TMonitorLine {
    TMonitorCommand Command;
    std::string Error; // empty when the line is good
};

// Ten years of 365.25 days.
inline constexpr int64_t MaxWaitNs = int64_t(315'576'000) * 1'000'000'000;
// A wait until polls at bus speed, so its limit is short.
inline constexpr int64_t MaxWithinNs = int64_t(60) * 1'000'000'000;

TMonitorLine ParseMonitorLine(std::string_view Line);

} // namespace pc
