#pragma once
// Runs a pcmon script against a fresh emulated PC on a manual clock, printing one line per
// reading: `in` and `cmos RR` as two hex digits, `int` as AX=hhhh BX=hhhh CX=hhhh DX=hhhh CF=c.
// The first bad line stops the run with "pcmon: line N: reason" on the error stream.

#include <iosfwd>
#include <memory>
#include <string>

#include "pc/EmulatedPc.h"
#include "pc/MonitorScript.h"
#include "pc/TimeSource.h"

namespace pc {

class TMonitorRunner {
public:
    // Virtual time the run may reach; far below where nanoseconds overflow.
    static constexpr int64_t MaxVirtualNs = 20 * MaxWaitNs;

    explicit TMonitorRunner(std::ostream& Output) : Out(Output) {}

    // An empty result, or why the command cannot run here.
    std::string Execute(const TMonitorCommand& Command);

private:
    void PrintByte(uint8_t Value);

    std::ostream& Out;
    TManualClock Clock;
    TPcConfig Config;
    std::unique_ptr<TEmulatedPc> Pc;
};

// The longest script line taken; a longer one is a bad line.
inline constexpr size_t MaxScriptLineLength = 4096;

// 0 when the script ran to its end and all its output was written; 2 at the first bad line;
// 1 when the script could not be read or the output not written (a stream gone bad).
int RunMonitor(std::istream& In, std::ostream& Out, std::ostream& Err);

} // namespace pc
