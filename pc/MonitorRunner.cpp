#include "pc/MonitorRunner.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <istream>
#include <ostream>

namespace pc {

std::string TMonitorRunner::Execute(const TMonitorCommand& Command) {
    if (Command.Op == TMonitorOp::None) return {};
    if (Command.Op == TMonitorOp::Power) {
        if (Pc) return "power must come before boot";
        Config.PowerDriverLoaded = Command.DriverLoaded;
        Config.PowerState = Command.DriverState;
        return {};
    }
    if (Command.Op == TMonitorOp::Boot) {
        if (Pc) return "the PC is already on";
        Config.Boot = Command.Boot;
        Pc = std::make_unique<TEmulatedPc>(Clock, Config);
        return {};
    }
    if (!Pc) return "boot first";

    switch (Command.Op) {
    case TMonitorOp::Wait:
        if (Command.WaitNs > MaxVirtualNs - Clock.NowNs()) return "the run would pass its limit of virtual time";
        Clock.Advance(Command.WaitNs);
        break;
    case TMonitorOp::Out: Pc->OutPort(Command.Port, Command.Value); break;
    case TMonitorOp::In: PrintByte(Pc->InPort(Command.Port)); break;
    case TMonitorOp::CmosRead:
        Pc->OutPort(CmosIndexPort, uint8_t(Command.Port));
        PrintByte(Pc->InPort(CmosDataPort));
        break;
    case TMonitorOp::CmosWrite:
        Pc->OutPort(CmosIndexPort, uint8_t(Command.Port));
        Pc->OutPort(CmosDataPort, Command.Value);
        break;
    case TMonitorOp::Int: {
        TRegisters r = Command.Regs;
        Pc->Interrupt(Command.Vector, r);
        char line[64];
        std::snprintf(line, sizeof line, "AX=%04X BX=%04X CX=%04X DX=%04X CF=%d\n", r.AX, r.BX, r.CX, r.DX, r.CF ? 1 : 0);
        Out << line;
        break;
    }
    default: break;
    }
    return {};
}

void TMonitorRunner::PrintByte(uint8_t Value) {
    char line[8];
    std::snprintf(line, sizeof line, "%02X\n", Value);
    Out << line;
}

namespace {

enum class TLineRead { Line, End, TooLong, Failed };

// One line without its end, of at most MaxScriptLineLength characters.
TLineRead ReadScriptLine(std::istream& In, std::array<char, MaxScriptLineLength + 2>& Buffer, std::string_view& Line) {
    In.getline(Buffer.data(), std::streamsize(Buffer.size()));
    const size_t length = std::char_traits<char>::length(Buffer.data());
    if (In.bad()) return TLineRead::Failed;
    if (In.fail()) {
        if (!In.eof()) return TLineRead::TooLong; // the buffer filled before the line ended
        return TLineRead::End;
    }
    if (length > MaxScriptLineLength) return TLineRead::TooLong;
    Line = std::string_view(Buffer.data(), length);
    return TLineRead::Line;
}

} // namespace

int RunMonitor(std::istream& In, std::ostream& Out, std::ostream& Err) {
    TMonitorRunner runner(Out);
    std::array<char, MaxScriptLineLength + 2> buffer;
    std::string_view line;
    for (long number = 1;; ++number) {
        const TLineRead read = ReadScriptLine(In, buffer, line);
        if (read == TLineRead::End) break;
        std::string error;
        if (read == TLineRead::Failed) {
            Out.flush();
            Err << "pcmon: cannot read the script\n";
            return 1;
        }
        if (read == TLineRead::TooLong) {
            error = "longer than " + std::to_string(MaxScriptLineLength) + " characters";
        } else {
            TMonitorLine parsed = ParseMonitorLine(line);
            error = parsed.Error.empty() ? runner.Execute(parsed.Command) : parsed.Error;
        }
        if (!error.empty()) {
            Out.flush();
            Err << "pcmon: line " << number << ": " << error << '\n';
            return 2;
        }
    }
    if (!Out.flush()) {
        Err << "pcmon: cannot write the output\n";
        return 1;
    }
    return 0;
}

} // namespace pc
