#pragma once
// One line of a pcmon script, parsed by the shared script parser (pcmon/lang/ScriptParser.h, where
// the language is listed) and given in the emulated PC's own types.

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/rules/Calendar.h"
#include "machine/seam/Machine.h"
#include "pcmon/lang/ScriptParser.h"

namespace pc {

using TMonitorOp = vtrscript::TOp;

struct TMonitorCommand {
    TMonitorOp Op = TMonitorOp::None; // None: a blank or comment line
    bool DriverLoaded = true;
    uint8_t DriverState = 0;
    TCivilTime Boot{};
    int64_t WaitNs = 0; // a wait's length, or the limit of a wait until
    uint16_t Port = 0;  // the port, or the CMOS register for cmos and wait until
    uint8_t Value = 0;
    uint8_t Mask = 0; // wait until: (register & Mask) == Value
    uint8_t Vector = 0;
    TRegisters Regs;
};

struct TMonitorLine {
    TMonitorCommand Command;
    std::string Error; // empty when the line is good
};

using vtrscript::MaxWaitNs;
using vtrscript::MaxWithinNs;

TMonitorLine ParseMonitorLine(std::string_view Line);

} // namespace pc
