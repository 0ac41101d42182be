#include "pc/MonitorRunner.h"

#include <cstdio>
#include <istream>
#include <ostream>

namespace pc {

std::string TMonitorRunner::Execute(const TMonitorCommand& c) {
    if (c.Op == TMonitorOp::None) return {};
    if (c.Op == TMonitorOp::Power) {
        if (Pc) return "power must come before boot";
        Config.PowerDriverLoaded = c.DriverLoaded;
        Config.PowerState = c.DriverState;
        return {};
    }
    if (c.Op == TMonitorOp::Boot) {
        if (Pc) return "the PC is already on";
        Config.Boot = c.Boot;
        Pc = std::make_unique<TEmulatedPc>(Clock, Config);
        return {};
    }
    if (!Pc) return "boot first";

    switch (c.Op) {
    case TMonitorOp::Wait:
        if (c.WaitNs > MaxVirtualNs - Clock.NowNs()) return "the run would pass its limit of virtual time";
        Clock.Advance(c.WaitNs);
        break;
    case TMonitorOp::Out: Pc->OutPort(c.Port, c.Value); break;
    case TMonitorOp::In: PrintByte(Pc->InPort(c.Port)); break;
    case TMonitorOp::CmosRead:
        Pc->OutPort(CmosIndexPort, uint8_t(c.Port));
        PrintByte(Pc->InPort(CmosDataPort));
        break;
    case TMonitorOp::CmosWrite:
        Pc->OutPort(CmosIndexPort, uint8_t(c.Port));
        Pc->OutPort(CmosDataPort, c.Value);
        break;
    case TMonitorOp::Int: {
        TRegisters r = c.Regs;
        Pc->Interrupt(c.Vector, r);
        char line[64];
        std::snprintf(line, sizeof line, "AX=%04X BX=%04X CX=%04X DX=%04X CF=%d\n", r.AX, r.BX, r.CX, r.DX, r.CF ? 1 : 0);
        Out << line;
        break;
    }
    default: break;
    }
    return {};
}

void TMonitorRunner::PrintByte(uint8_t value) {
    char line[8];
    std::snprintf(line, sizeof line, "%02X\n", value);
    Out << line;
}

int RunMonitor(std::istream& in, std::ostream& out, std::ostream& err) {
    TMonitorRunner runner(out);
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        TMonitorLine parsed = ParseMonitorLine(line);
        std::string error = parsed.Error.empty() ? runner.Execute(parsed.Command) : parsed.Error;
        if (!error.empty()) {
            out.flush();
            err << "pcmon: line " << number << ": " << error << '\n';
            return 2;
        }
    }
    return 0;
}

} // namespace pc
