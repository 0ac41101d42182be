#pragma once
// Runs a pcmon script on a PC, printing one line per reading: `in`, `cmos RR` and `irq` as two
// hex digits, `int` as AX=hhhh BX=hhhh CX=hhhh DX=hhhh CF=c, a wait until as "N us" (the
// microseconds it took) or "timeout". The first bad line stops the run with "pcmon: line N:
// reason" on the error stream. TMonitorRunner is the emulated PC on a manual clock; the host's
// runner (pcmon/run/linux/LinuxScriptPc.h) is the Linux machine pcmon runs on.
//
// A wait until polls as a program on the PC would: a CMOS register through ports 70h and 71h
// (2 us of bus time a poll), the interrupt line at the cost of one port read (1 us).

#include <array>
#include <iosfwd>
#include <memory>
#include <string>

#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"
#include "pcmon/run/MonitorScript.h"

namespace pc {

// The lines a run prints, kept until a buffer's worth, a flush or the end, so a long script is
// few writes.
class TMonitorOutput {
public:
    explicit TMonitorOutput(std::ostream& Output) : Out(Output) {}

    void Print(const char* Text, size_t Length);
    void PrintByte(uint8_t Value);
    void PrintWaited(int64_t Ns, bool Met);
    void PrintRegisters(const TRegisters& R);
    // Hands what is printed so far to the stream; false once the stream has failed.
    bool Flush();
    bool Good() const { return Out.good(); }

private:
    std::ostream& Out;
    std::array<char, 16 * 1024> Pending;
    size_t PendingLength = 0;
};

// A PC a script runs on.
class TScriptMachine {
public:
    virtual ~TScriptMachine() = default;
    // An empty result, or why the command cannot run here.
    virtual std::string Execute(const TMonitorCommand& Command, TMonitorOutput& Out) = 0;
    // Checked after each line: the run stops there, with status 3, when a termination was asked for.
    virtual bool Interrupted() { return false; }
};

// The emulated PC, in virtual time.
class TMonitorRunner : public TScriptMachine {
public:
    // Virtual time the run may reach; far below where nanoseconds overflow.
    static constexpr int64_t MaxVirtualNs = 20 * MaxWaitNs;

    std::string Execute(const TMonitorCommand& Command, TMonitorOutput& Out) override;

private:
    bool ReadIrq8();

    TManualClock Clock;
    TPcConfig Config;
    std::unique_ptr<TEmulatedPc> Pc;
};

// The longest script line taken; a longer one is a bad line.
inline constexpr size_t MaxScriptLineLength = vtrscript::MaxLineLength;

// A run stopped by a termination request.
inline constexpr int InterruptedStatus = 3;

// 0 when the script ran to its end and all its output was written; 2 at the first bad line;
// 1 when the script could not be read or the output not written (a stream gone bad); 3 when the
// machine was interrupted.
int RunScript(TScriptMachine& Machine, std::istream& In, std::ostream& Out, std::ostream& Err);
// The same on a fresh emulated PC.
int RunMonitor(std::istream& In, std::ostream& Out, std::ostream& Err);

} // namespace pc
