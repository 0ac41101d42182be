#include "pcmon/run/ScriptRun.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <istream>
#include <ostream>

namespace pc {

std::string TMonitorRunner::Execute(const TMonitorCommand& Command, TMonitorOutput& Out) {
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
    case TMonitorOp::WaitUntilCmos:
    case TMonitorOp::WaitIrq: {
        if (Command.WaitNs > MaxVirtualNs - Clock.NowNs()) return "the run would pass its limit of virtual time";
        const int64_t start = Clock.NowNs();
        for (;;) {
            bool met;
            if (Command.Op == TMonitorOp::WaitIrq) {
                met = ReadIrq8();
            } else {
                Pc->OutPort(CmosIndexPort, uint8_t(Command.Port));
                met = (Pc->InPort(CmosDataPort) & Command.Mask) == Command.Value;
            }
            const int64_t took = Clock.NowNs() - start;
            if (met || took >= Command.WaitNs) {
                Out.PrintWaited(took, met);
                break;
            }
        }
        break;
    }
    case TMonitorOp::Irq: Out.PrintByte(ReadIrq8() ? 1 : 0); break;
    case TMonitorOp::Out: Pc->OutPort(Command.Port, Command.Value); break;
    case TMonitorOp::In: Out.PrintByte(Pc->InPort(Command.Port)); break;
    case TMonitorOp::CmosRead:
        Pc->OutPort(CmosIndexPort, uint8_t(Command.Port));
        Out.PrintByte(Pc->InPort(CmosDataPort));
        break;
    case TMonitorOp::CmosWrite:
        Pc->OutPort(CmosIndexPort, uint8_t(Command.Port));
        Pc->OutPort(CmosDataPort, Command.Value);
        break;
    case TMonitorOp::Int: {
        TRegisters r = Command.Regs;
        Pc->Interrupt(Command.Vector, r);
        Out.PrintRegisters(r);
        break;
    }
    default: break;
    }
    return {};
}

bool TMonitorOutput::Flush() {
    if (PendingLength > 0) Out.write(Pending.data(), std::streamsize(PendingLength));
    PendingLength = 0;
    return Out.good();
}

void TMonitorOutput::Print(const char* Text, size_t Length) {
    if (PendingLength + Length > Pending.size()) Flush();
    std::memcpy(Pending.data() + PendingLength, Text, Length);
    PendingLength += Length;
}

void TMonitorOutput::PrintByte(uint8_t Value) {
    char line[8];
    const int n = std::snprintf(line, sizeof line, "%02X\n", Value);
    Print(line, size_t(n));
}

void TMonitorOutput::PrintWaited(int64_t Ns, bool Met) {
    if (!Met) {
        Print("timeout\n", 8);
        return;
    }
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld us\n", static_cast<long long>(Ns / 1000));
    Print(line, size_t(n));
}

void TMonitorOutput::PrintRegisters(const TRegisters& R) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "AX=%04X BX=%04X CX=%04X DX=%04X CF=%d\n", R.AX, R.BX, R.CX, R.DX,
                                R.CF ? 1 : 0);
    Print(line, size_t(n));
}

// As a real PC reads its request register: one port read's time.
bool TMonitorRunner::ReadIrq8() {
    Clock.Spend(TEmulatedPc::PortAccessNs);
    return Pc->Irq8Raised();
}

namespace {

enum class TLineRead { Line, End, TooLong, Failed };

// One line without its end, of at most MaxScriptLineLength characters. Its length is what was
// taken from the stream, not up to a NUL, so a NUL byte stays in the line for the parser to refuse.
TLineRead ReadScriptLine(std::istream& In, std::array<char, MaxScriptLineLength + 2>& Buffer, std::string_view& Line) {
    In.getline(Buffer.data(), std::streamsize(Buffer.size()));
    const size_t taken = size_t(In.gcount());
    if (In.bad()) return TLineRead::Failed;
    if (In.fail()) {
        if (!In.eof()) return TLineRead::TooLong; // the buffer filled before the line ended
        return TLineRead::End;
    }
    const size_t length = In.eof() ? taken : taken - 1; // the line's end was taken too
    if (length > MaxScriptLineLength) return TLineRead::TooLong;
    Line = std::string_view(Buffer.data(), length);
    return TLineRead::Line;
}

} // namespace

int RunMonitor(std::istream& In, std::ostream& Out, std::ostream& Err) {
    TMonitorRunner machine;
    return RunScript(machine, In, Out, Err);
}

int RunScript(TScriptMachine& Machine, std::istream& In, std::ostream& Out, std::ostream& Err) {
    TMonitorOutput runner(Out);
    std::array<char, MaxScriptLineLength + 2> buffer;
    std::string_view line;
    for (long number = 1;; ++number) {
        const TLineRead read = ReadScriptLine(In, buffer, line);
        if (read == TLineRead::End) break;
        std::string error;
        if (read == TLineRead::Failed) {
            runner.Flush();
            Out.flush();
            Err << "pcmon: cannot read the script\n";
            return 1;
        }
        if (read == TLineRead::TooLong) {
            error = vtrscript::ErrorTooLong;
        } else {
            TMonitorLine parsed = ParseMonitorLine(line);
            error = parsed.Error.empty() ? Machine.Execute(parsed.Command, runner) : parsed.Error;
        }
        if (!error.empty()) {
            runner.Flush();
            Out.flush();
            Err << "pcmon: line " << number << ": " << error << '\n';
            return 2;
        }
        if (!Out) break; // a spill of the output failed: no use running on
        if (Machine.Interrupted()) {
            runner.Flush();
            Out.flush();
            return InterruptedStatus;
        }
    }
    if (!runner.Flush() || !Out.flush()) {
        Err << "pcmon: cannot write the output\n";
        return 1;
    }
    return 0;
}

} // namespace pc
