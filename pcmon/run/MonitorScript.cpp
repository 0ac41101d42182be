/*
 * Hands one script line to the shared parser and copies what it found, field by field and without
 * further checks, into the emulated PC's own types.
 */
#include "pcmon/run/MonitorScript.h"

namespace pc {

TMonitorLine ParseMonitorLine(std::string_view Line) {
    vtrscript::TCommand parsed;
    TMonitorLine result;
    // A bad line returns with the command still at its defaults (Op None), the same as a blank
    // line, so Error has to be looked at first.
    if (const char* error = vtrscript::ParseLine(Line.data(), Line.size(), parsed)) {
        result.Error = error;
        return result;
    }
    TMonitorCommand& c = result.Command;
    c.Op = parsed.Op;
    c.DriverLoaded = parsed.DriverLoaded;
    c.DriverState = parsed.DriverState;
    const vtrscript::TDateTime& b = parsed.Boot;
    c.Boot = TCivilTime{b.Year, b.Month, b.Day, b.Hour, b.Minute, b.Second};
    c.WaitNs = parsed.WaitNs;
    c.Port = parsed.Port;
    c.Value = parsed.Value;
    c.Mask = parsed.Mask;
    c.Vector = parsed.Vector;
    c.Regs.AX = parsed.AX;
    c.Regs.BX = parsed.BX;
    c.Regs.CX = parsed.CX;
    c.Regs.DX = parsed.DX;
    return result;
}

} // namespace pc
