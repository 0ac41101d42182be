// PCMON.COM: pcmon's script language on a real PC under DOS, in real time. The script comes on
// standard input, the readings go to standard output as pcmon prints them (lines end CR LF), and
// the statuses are pcmon's: 0 the whole script ran, 1 the script could not be read or the output
// not written, 2 a bad line (or a bad option); and 3 stopped by Ctrl+Break. Unless /K is given, a
// run that may have changed a clock sets them all back to the real time (DOS's at the start plus
// what the run counted) at the end, at a bad line and on Ctrl+Break.

#include "DosClocks.h"
#include "DosRuntime.h"
#include "machine/seam/PcConstants.h"
#include "pcmon/real16/ScriptRunner.h"

using namespace pc;

extern "C" void BreakEntry();

namespace {

constexpr uint8_t BreakVector = 0x23;

class TOutput {
public:
    explicit TOutput(uint16_t To) : Handle(To) {}
    void Put(const char* Text, size_t Length) {
        if (Used + Length > sizeof Buffer) Flush();
        for (size_t i = 0; i < Length; ++i) Buffer[Used++] = Text[i];
    }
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

class TDosRunner : public TScriptRunner {
public:
    TDosRunner() : Out(dosrt::StdOut) {}
    int Start();
    void Break(); // Ctrl+Break: the clocks back, then out with status 3

    uint16_t ErrorHandle = dosrt::StdErr;

protected:
    int ReadScript(char* Data, size_t Length) override { return dosrt::Read(dosrt::StdIn, Data, Length); }
    void Put(const char* Text, size_t Length) override { Out.Put(Text, Length); }
    bool Flush() override { return Out.Flush(); }
    bool OutputFailed() const override { return Out.Failed; }
    void PutMessage(const char* Text, size_t Length) override {
        dosrt::Write(ErrorHandle, Text, Length);
        dosrt::Write(ErrorHandle, "\r\n", 2);
    }
    TRealInstant RealNow() override { return DosNow(); }
    void SetClocks(const TRealInstant& When) override { ::SetClocks(When); }
    const char* RefuseInt(uint8_t Vector, uint16_t AX) override {
        const uint8_t ah = uint8_t(AX >> 8);
        if (Vector == 0x20 || Vector == 0x27 || (Vector == DosVector && (ah == 0x00 || ah == 0x31 || ah == 0x4C)))
            return pcmon::ErrorEndsProgram;
        return nullptr;
    }
    bool HasDos() const override { return true; }
    // A busy wait makes no DOS call, so DOS would never look for Ctrl+Break: ask for the input
    // status (INT 21h 0Bh), which does.
    void Poll() override { dosrt::Dos(0x0B00); }

private:
    TOutput Out;
};

TDosRunner* Current; // for the Ctrl+Break handler

int TDosRunner::Start() {
    Current = this;
    rt16::TRegs set;
    set.AX = 0x2500 | BreakVector; // DOS puts the old vector back at the exit
    set.DX = rt16::Offset(reinterpret_cast<const void*>(&BreakEntry));
    rt16::Interrupt(DosVector, set);
    return Run();
}

void TDosRunner::Break() {
    GiveBackClocks();
    Out.Flush();
    StopTimer();
    const char* message = "pcmon: stopped by Ctrl+Break";
    PutMessage(message, rt16::Length(message));
    dosrt::Dos(0x4C00 | StatusBreak);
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
    static TDosRunner runner;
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
            const rt16::TRegs r = dosrt::Dos(0x3C00, 0, 0, rt16::Offset(errorFile));
            if (r.CF) {
                const char* m = "pcmon: cannot create the message file\r\n";
                dosrt::Write(dosrt::StdErr, m, rt16::Length(m));
                return 1;
            }
            runner.ErrorHandle = r.AX;
        } else {
            const char* m = "usage: PCMON [/K] [/E:FILE] < SCRIPT > OUTPUT\r\n";
            dosrt::Write(dosrt::StdErr, m, rt16::Length(m));
            return 2;
        }
        i = end;
    }
    return runner.Start();
}
