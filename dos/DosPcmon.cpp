// PCMON.COM: pcmon's script language on a real PC under DOS, in real time. The script comes on
// standard input, the readings go to standard output as pcmon prints them (lines end CR LF), and
// the statuses are pcmon's: 0 the whole script ran, 1 the script could not be read or the output
// not written, 2 a bad line (or a bad option); and 3 stopped by Ctrl+Break. Unless /K is given, a run that may have changed a
// clock sets them all back to the real time (DOS's at the start plus what the run counted) at the
// end, at a bad line and on Ctrl+Break.

#include "DosClocks.h"
#include "DosRuntime.h"
#include "PitClock.h"
#include "pc/PcConstants.h"
#include "vtrscript/ScriptParser.h"

using namespace pc;

extern "C" void BreakEntry();

namespace {

constexpr uint8_t BreakVector = 0x23;
constexpr uint8_t StatusBreak = 3; // pcmon's statuses are 0 to 2
constexpr char EndOfText = 0x1A;

class TOutput {
public:
    explicit TOutput(uint16_t To) : Handle(To) {}
    void Put(const char* Text, size_t Length) {
        if (Used + Length > sizeof Buffer) Flush();
        for (size_t i = 0; i < Length; ++i) Buffer[Used++] = Text[i];
    }
    void Put(const char* Text) { Put(Text, dosrt::Length(Text)); }
    // False once a write has failed.
    bool Flush() {
        if (Used > 0 && !dosrt::Write(Handle, Buffer, Used)) Failed = true;
        Used = 0;
        return !Failed;
    }
    bool Failed = false;

private:
    uint16_t Handle;
    char Buffer[4096];
    size_t Used = 0;
};

// IRQ 8 masked at the slave controller while a script runs, so that the BIOS's handler does not
// take the chip's interrupt and read register C first: the request register then follows the
// line, and the flags stay for the script, as on the emulated PC. A BIOS call may need the
// interrupt (INT 15h 86h waits on it), so an `int` runs with the mask as it was.
class TIrq8Mask {
public:
    void Hold() {
        const uint8_t mask = dosrt::In(pic::SlaveMaskPort);
        WasOpen = !(mask & pic::Irq8Bit);
        dosrt::Out(pic::SlaveMaskPort, uint8_t(mask | pic::Irq8Bit));
    }
    void Release() {
        if (!WasOpen) return;
        WasOpen = false;
        dosrt::Out(pic::SlaveMaskPort, uint8_t(dosrt::In(pic::SlaveMaskPort) & ~pic::Irq8Bit));
    }

private:
    bool WasOpen = false;
};

class TRunner {
public:
    TRunner() : Out(dosrt::StdOut) {}
    int Run();
    void Break(); // Ctrl+Break: the clocks back, then out with status 2

    bool Keep = false;
    uint16_t ErrorHandle = dosrt::StdErr;

private:
    const char* Execute(const vtrscript::TCommand& Command);
    void PrintByte(uint8_t Value);
    void LetBreakIn(uint64_t Now);
    void PrintWaited(uint64_t Ticks, bool Met);
    bool ReadIrq8();
    bool ReadLine(const char*& Line, size_t& Length, bool& TooLong);
    void Fail(const char* Message);
    void FailLine(uint32_t Number, const char* Message);
    void GiveBackClocks();

    TOutput Out;
    TPitClock Clock;
    TIrq8Mask Irq8;
    TRealInstant Start{};
    bool Touched = false; // something ran that may have changed a clock
    uint64_t LastBreakCheck = 0;
    bool ReadFailed = false;
    char In[512];
    size_t InUsed = 0, InAt = 0;
    bool InEnded = false;
    char Line[vtrscript::MaxLineLength];
};

TRunner* Current; // for the Ctrl+Break handler

// Bit 0 of the slave controller's request register, read through OCW3.
bool TRunner::ReadIrq8() {
    dosrt::DisableInterrupts();
    dosrt::Out(pic::SlaveCommandPort, pic::Ocw3ReadIrr);
    const uint8_t irr = dosrt::In(pic::SlaveCommandPort);
    dosrt::EnableInterrupts();
    return (irr & pic::Irq8Bit) != 0;
}

// A busy wait makes no DOS call, so DOS would never look for Ctrl+Break: once a timer period, ask
// for the input status (INT 21h 0Bh), which does.
void TRunner::LetBreakIn(uint64_t Now) {
    if (Now - LastBreakCheck < bios::TimerDivisor) return;
    LastBreakCheck = Now;
    dosrt::Dos(0x0B00);
}

void TRunner::PrintByte(uint8_t Value) {
    char text[4];
    dosrt::FormatHex(text, Value, 2);
    text[2] = '\r';
    text[3] = '\n';
    Out.Put(text, 4);
}

void TRunner::PrintWaited(uint64_t Ticks, bool Met) {
    if (!Met) {
        Out.Put("timeout\r\n");
        return;
    }
    char text[32];
    size_t n = dosrt::FormatDecimal(text, MicrosecondsIn(Ticks));
    Out.Put(text, n);
    Out.Put(" us\r\n");
}

const char* TRunner::Execute(const vtrscript::TCommand& C) {
    using vtrscript::TOp;
    switch (C.Op) {
    case TOp::None: break;
    case TOp::Power: return vtrscript::ErrorPowerOnRealPc;
    case TOp::Boot: {
        Touched = true;
        SetClocks(TRealInstant{C.Boot, 0});
        Clock.ForgetBiosCount();
        break;
    }
    case TOp::Wait: {
        const uint64_t until = Clock.Ticks() + TimerTicksIn(C.WaitNs);
        for (uint64_t now = Clock.Ticks(); now < until; now = Clock.Ticks()) LetBreakIn(now);
        break;
    }
    case TOp::WaitUntilCmos:
    case TOp::WaitIrq: {
        const uint64_t start = Clock.Ticks(), limit = TimerTicksIn(C.WaitNs);
        for (;;) {
            bool met;
            if (C.Op == TOp::WaitIrq) {
                met = ReadIrq8();
            } else {
                dosrt::Out(CmosIndexPort, uint8_t(C.Port));
                met = (dosrt::In(CmosDataPort) & C.Mask) == C.Value;
            }
            const uint64_t now = Clock.Ticks(), took = now - start;
            LetBreakIn(now);
            if (met || took >= limit) {
                PrintWaited(took, met);
                break;
            }
        }
        break;
    }
    case TOp::Irq: PrintByte(ReadIrq8() ? 1 : 0); break;
    case TOp::Out:
        Touched = true;
        dosrt::Out(C.Port, C.Value);
        break;
    case TOp::In: PrintByte(dosrt::In(C.Port)); break;
    case TOp::CmosRead:
        dosrt::Out(CmosIndexPort, uint8_t(C.Port));
        PrintByte(dosrt::In(CmosDataPort));
        break;
    case TOp::CmosWrite:
        Touched = true;
        dosrt::Out(CmosIndexPort, uint8_t(C.Port));
        dosrt::Out(CmosDataPort, C.Value);
        break;
    case TOp::Int: {
        const uint8_t ah = uint8_t(C.AX >> 8);
        if (C.Vector == 0x20 || C.Vector == 0x27 || (C.Vector == DosVector && (ah == 0x00 || ah == 0x31 || ah == 0x4C)))
            return "int: that call ends the program";
        Touched = true;
        dosrt::TDosRegs r;
        r.AX = C.AX;
        r.BX = C.BX;
        r.CX = C.CX;
        r.DX = C.DX;
        Irq8.Release();
        dosrt::Interrupt(C.Vector, r);
        Irq8.Hold();
        Clock.ForgetBiosCount();
        char text[40];
        char* p = text;
        const uint16_t values[4] = {r.AX, r.BX, r.CX, r.DX};
        static constexpr char Names[4][4] = {"AX=", "BX=", "CX=", "DX="};
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < 3; ++k) *p++ = Names[i][k];
            p += dosrt::FormatHex(p, values[i], 4);
            *p++ = ' ';
        }
        *p++ = 'C';
        *p++ = 'F';
        *p++ = '=';
        *p++ = r.CF ? '1' : '0';
        *p++ = '\r';
        *p++ = '\n';
        Out.Put(text, size_t(p - text));
        break;
    }
    }
    return nullptr;
}

// The next line without its end (LF, a CR before it is a blank to the parser). False at the end:
// the end of the input or a Ctrl+Z.
bool TRunner::ReadLine(const char*& Text, size_t& Length, bool& TooLong) {
    size_t n = 0;
    TooLong = false;
    for (;;) {
        if (InAt == InUsed) {
            if (InEnded) break;
            Clock.Ticks();
            const int got = dosrt::Read(dosrt::StdIn, In, sizeof In);
            Clock.CatchUp();
            if (got < 0) ReadFailed = true;
            if (got <= 0) {
                InEnded = true;
                break;
            }
            InUsed = size_t(got);
            InAt = 0;
        }
        const char c = In[InAt++];
        if (c == EndOfText) { // DOS's end of a text file, as COPY CON writes it
            InEnded = true;
            InAt = InUsed;
            break;
        }
        if (c == '\n') {
            Text = Line;
            Length = n;
            return true;
        }
        if (n < sizeof Line) Line[n++] = c;
        else TooLong = true;
    }
    if (n == 0 && !TooLong) return false;
    Text = Line;
    Length = n;
    return true;
}

void TRunner::GiveBackClocks() {
    if (!Touched || Keep) return;
    Touched = false;
    const uint64_t hundredths = HundredthsIn(Clock.Ticks());
    SetClocks(Later(Start, hundredths));
}

void TRunner::Fail(const char* Message) {
    GiveBackClocks();
    Out.Flush();
    const char* prefix = "pcmon: ";
    dosrt::Write(ErrorHandle, prefix, dosrt::Length(prefix));
    dosrt::Write(ErrorHandle, Message, dosrt::Length(Message));
    dosrt::Write(ErrorHandle, "\r\n", 2);
}

void TRunner::FailLine(uint32_t Number, const char* Message) {
    GiveBackClocks();
    Out.Flush();
    char text[24] = "pcmon: line ";
    size_t n = 12;
    n += dosrt::FormatDecimal(text + n, Number);
    text[n++] = ':';
    text[n++] = ' ';
    dosrt::Write(ErrorHandle, text, n);
    dosrt::Write(ErrorHandle, Message, dosrt::Length(Message));
    dosrt::Write(ErrorHandle, "\r\n", 2);
}

void TRunner::Break() {
    GiveBackClocks();
    Out.Flush();
    Clock.Stop();
    Irq8.Release();
    const char* message = "pcmon: stopped by Ctrl+Break\r\n";
    dosrt::Write(ErrorHandle, message, dosrt::Length(message));
    dosrt::Dos(0x4C00 | StatusBreak);
}

int TRunner::Run() {
    Clock.Start();
    Start = DosNow();
    Current = this;
    dosrt::TDosRegs set;
    set.AX = 0x2500 | BreakVector; // DOS puts the old vector back at the exit
    set.DX = uint16_t(reinterpret_cast<uintptr_t>(&BreakEntry));
    dosrt::Interrupt(DosVector, set);
    Irq8.Hold();

    int status = 0;
    const char* text;
    size_t length;
    bool tooLong;
    for (uint32_t number = 1; ReadLine(text, length, tooLong); ++number) {
        vtrscript::TCommand command;
        const char* error = tooLong ? vtrscript::ErrorTooLong : vtrscript::ParseLine(text, length, command);
        if (!error) error = Execute(command);
        if (error) {
            FailLine(number, error);
            status = 2;
            break;
        }
        if (Out.Failed) break;
    }
    if (status == 0 && ReadFailed) {
        Fail("cannot read the script");
        status = 1;
    }
    GiveBackClocks();
    if (!Out.Flush() && status == 0) {
        Fail("cannot write the output");
        status = 1;
    }
    Clock.Stop();
    Irq8.Release();
    return status;
}

bool IsOption(const char* Text, size_t Length, const char* Upper) {
    size_t i = 0;
    for (; i < Length && Upper[i]; ++i) {
        const char c = Text[i] >= 'a' && Text[i] <= 'z' ? char(Text[i] - 'a' + 'A') : Text[i];
        if (c != Upper[i]) return false;
    }
    return Upper[i] == '\0';
}

} // namespace

extern "C" void OnBreak() {
    if (Current) Current->Break();
}

// Options: /K keeps the clocks as the script left them; /E:FILE writes the messages into FILE
// (DOS cannot redirect standard error).
extern "C" int PcmonMain() {
    static TRunner runner;
    size_t length;
    const char* tail = dosrt::CommandTail(length);
    static char errorFile[128];
    for (size_t i = 0; i < length;) {
        while (i < length && (tail[i] == ' ' || tail[i] == '\t')) ++i;
        if (i == length || tail[i] == '\r') break;
        size_t end = i;
        while (end < length && tail[end] != ' ' && tail[end] != '\t' && tail[end] != '\r') ++end;
        if (IsOption(tail + i, end - i, "/K")) {
            runner.Keep = true;
        } else if (end - i > 3 && end - i - 3 < sizeof errorFile && IsOption(tail + i, 3, "/E:")) {
            size_t n = 0;
            for (size_t k = i + 3; k < end; ++k) errorFile[n++] = tail[k];
            errorFile[n] = '\0';
            const dosrt::TDosRegs r =
                dosrt::Dos(0x3C00, 0, 0, uint16_t(reinterpret_cast<uintptr_t>(static_cast<char*>(errorFile))));
            if (r.CF) {
                const char* m = "pcmon: cannot create the message file\r\n";
                dosrt::Write(dosrt::StdErr, m, dosrt::Length(m));
                return 1;
            }
            runner.ErrorHandle = r.AX;
        } else {
            const char* m = "usage: PCMON [/K] [/E:FILE] < SCRIPT > OUTPUT\r\n";
            dosrt::Write(dosrt::StdErr, m, dosrt::Length(m));
            return 2;
        }
        i = end;
    }
    return runner.Run();
}
