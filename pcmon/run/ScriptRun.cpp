#include "pcmon/run/ScriptRun.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>

namespace pcmon {

namespace {

// A poll of the ports takes about a microsecond; a termination is asked for this often.
constexpr int64_t StopCheckNs = 10'000'000;

uint8_t ReadCmos(pc::TMachine& M, uint8_t Register) {
    M.OutPort(pc::CmosIndexPort, Register);
    return M.InPort(pc::CmosDataPort);
}

void WriteCmos(pc::TMachine& M, uint8_t Register, uint8_t Value) {
    M.OutPort(pc::CmosIndexPort, Register);
    M.OutPort(pc::CmosDataPort, Value);
}

// Until the condition holds or the limit has passed, then the time it took; a termination request
// ends the line without its reading.
void WaitUntil(TScriptPc& Pc, pc::TMachine& M, const TCommand& C, TScriptOutput& Out) {
    const int64_t start = Pc.NowNs();
    int64_t lastCheck = start;
    for (;;) {
        const bool met = C.Op == TOp::WaitIrq ? Pc.ReadIrq8() : (ReadCmos(M, uint8_t(C.Port)) & C.Mask) == C.Value;
        const int64_t now = Pc.NowNs(), took = now - start;
        if (met || took >= C.WaitNs) {
            Out.PrintWaited(took, met);
            return;
        }
        if (now - lastCheck >= StopCheckNs) {
            lastCheck = now;
            if (Pc.Interrupted()) return;
        }
    }
}

// One parsed line on the PC: empty, or why it cannot run there.
std::string RunLine(TScriptPc& Pc, const TCommand& C, TScriptOutput& Out) {
    switch (C.Op) {
    case TOp::None: return {};
    case TOp::Power: return Pc.Power(C);
    case TOp::Boot: return Pc.Boot(C);
    default: break;
    }
    pc::TMachine* m = Pc.Machine();
    if (m == nullptr) return "boot first";
    if (std::string refused = Pc.Admit(C); !refused.empty()) return refused;
    switch (C.Op) {
    case TOp::Wait: Pc.Wait(C.WaitNs); break;
    case TOp::WaitUntilCmos:
    case TOp::WaitIrq: WaitUntil(Pc, *m, C, Out); break;
    case TOp::Irq: Out.PrintByte(Pc.ReadIrq8() ? 1 : 0); break;
    case TOp::Out: m->OutPort(C.Port, C.Value); break;
    case TOp::In: Out.PrintByte(m->InPort(C.Port)); break;
    case TOp::CmosRead: Out.PrintByte(ReadCmos(*m, uint8_t(C.Port))); break;
    case TOp::CmosWrite: WriteCmos(*m, uint8_t(C.Port), C.Value); break;
    case TOp::Int: {
        pc::TRegisters r = RegistersOf(C);
        m->Interrupt(C.Vector, r);
        Pc.AfterInterrupt();
        Out.PrintRegisters(r);
        break;
    }
    default: break;
    }
    return {};
}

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

pc::TCivilTime CivilTimeOf(const TDateTime& T) { return {T.Year, T.Month, T.Day, T.Hour, T.Minute, T.Second}; }

pc::TRegisters RegistersOf(const TCommand& C) {
    pc::TRegisters r;
    r.AX = C.AX;
    r.BX = C.BX;
    r.CX = C.CX;
    r.DX = C.DX;
    return r;
}

bool TScriptOutput::Flush() {
    if (PendingLength > 0) Out.write(Pending.data(), std::streamsize(PendingLength));
    PendingLength = 0;
    return Out.good();
}

void TScriptOutput::Print(const char* Text, size_t Length) {
    if (PendingLength + Length > Pending.size()) Flush();
    std::memcpy(Pending.data() + PendingLength, Text, Length);
    PendingLength += Length;
}

void TScriptOutput::PrintByte(uint8_t Value) {
    char line[8];
    const int n = std::snprintf(line, sizeof line, "%02X\n", Value);
    Print(line, size_t(n));
}

void TScriptOutput::PrintWaited(int64_t Ns, bool Met) {
    if (!Met) {
        Print("timeout\n", 8);
        return;
    }
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld us\n", static_cast<long long>(Ns / 1000));
    Print(line, size_t(n));
}

void TScriptOutput::PrintRegisters(const pc::TRegisters& R) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "AX=%04X BX=%04X CX=%04X DX=%04X CF=%d\n", R.AX, R.BX, R.CX, R.DX,
                                R.CF ? 1 : 0);
    Print(line, size_t(n));
}

int RunScript(TScriptPc& Pc, std::istream& In, std::ostream& Out, std::ostream& Err) {
    TScriptOutput runner(Out);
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
            error = ErrorTooLong;
        } else {
            TCommand command;
            const char* refused = ParseLine(line.data(), line.size(), command);
            error = refused != nullptr ? refused : RunLine(Pc, command, runner);
        }
        if (!error.empty()) {
            runner.Flush();
            Out.flush();
            Err << "pcmon: line " << number << ": " << error << '\n';
            return 2;
        }
        if (!Out) break; // a spill of the output failed: no use running on
        if (Pc.Interrupted()) {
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

} // namespace pcmon
