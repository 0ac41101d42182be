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

    explicit TMonitorRunner(std::ostream& out) : Out(out) {}

    // An empty result, or why the command cannot run here.
    std::string Execute(const TMonitorCommand& command);

private:
    void PrintByte(uint8_t value);

    std::ostream& Out;
    TManualClock Clock;
    TPcConfig Config;
    std::unique_ptr<TEmulatedPc> Pc;
};

// 0 when the script ran to its end, 2 at the first bad line.
int RunMonitor(std::istream& in, std::ostream& out, std::ostream& err);

} // namespace pc
