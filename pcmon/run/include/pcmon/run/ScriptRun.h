#pragma once
// Runs a pcmon script on a PC, printing one line per reading: `in`, `cmos RR` and `irq` as two
// hex digits, `int` as AX=hhhh BX=hhhh CX=hhhh DX=hhhh CF=c, a wait until as "N us" (the
// microseconds it took) or "timeout". The first bad line stops the run with "pcmon: line N:
// reason" on the error stream. The runner does each line's ports, registers and polls on the PC's
// pc::TMachine; what a PC adds or refuses is its TScriptPc's (pcmon/run/emulated: the emulated PC
// in virtual time; pcmon/run/linux: the Linux machine pcmon runs on).
//
// A wait until polls as a program on the PC would: a CMOS register through ports 70h and 71h,
// the interrupt line as the PC reads it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "machine/rules/Calendar.h"
#include "machine/seam/Machine.h"
#include "pcmon/lang/ScriptParser.h"

namespace pcmon {

// The lines a run prints, kept until a buffer's worth, a flush or the end, so a long script is
// few writes.
class TScriptOutput {
public:
    explicit TScriptOutput(std::ostream& Output) : Out(Output) {}

    void Print(const char* Text, size_t Length);
    void PrintByte(uint8_t Value);
    void PrintWaited(int64_t Ns, bool Met);
    void PrintRegisters(const pc::TRegisters& R);
    // Hands what is printed so far to the stream; false once the stream has failed.
    bool Flush();

private:
    std::ostream& Out;
    std::array<char, 16 * 1024> Pending;
    size_t PendingLength = 0;
};

// A PC a script runs on.
class TScriptPc {
public:
    virtual ~TScriptPc() = default;
    // The machine the lines run on; null while the PC is off ("boot first").
    virtual pc::TMachine* Machine() = 0;
    // `power` and `boot`: empty, or why the command cannot run here.
    virtual std::string Power(const TCommand& Command) = 0;
    virtual std::string Boot(const TCommand& Command) = 0;
    // Asked before any other line runs on the machine: empty, or why the PC does not run it. It
    // may do first what must come before the line (the Linux machine takes the real time down).
    virtual std::string Admit(const TCommand&) { return {}; }
    // The PC's own time, which a wait until measures.
    virtual int64_t NowNs() = 0;
    virtual void Wait(int64_t Ns) = 0;
    // IRQ 8 as a program on the PC reads it; asked only of a PC that admits `irq` and `wait irq`.
    virtual bool ReadIrq8() { return false; }
    // After an `int` line's call, before its registers are printed.
    virtual void AfterInterrupt() {}
    // Checked after each line and during a wait until: the run stops, with status 3, when a
    // termination was asked for.
    virtual bool Interrupted() { return false; }
};

// The longest script line taken; a longer one is a bad line.
inline constexpr size_t MaxScriptLineLength = MaxLineLength;

// A run stopped by a termination request.
inline constexpr int InterruptedStatus = 3;

// 0 when the script ran to its end and all its output was written; 2 at the first bad line;
// 1 when the script could not be read or the output not written (a stream gone bad); 3 when the
// PC was interrupted.
int RunScript(TScriptPc& Pc, std::istream& In, std::ostream& Out, std::ostream& Err);

// A line's moment and registers in the machine's types.
pc::TCivilTime CivilTimeOf(const TDateTime& Time);
pc::TRegisters RegistersOf(const TCommand& Command);

} // namespace pcmon
