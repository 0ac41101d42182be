#pragma once
// pcmon's script on the emulated PC, in virtual time: `power` picks the driver before `boot`
// powers the PC on at the script's moment; a wait moves the manual clock on, a port access takes
// its bus time (TEmulatedPc::PortAccessNs), so a wait until polls as a program on the PC would.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"
#include "pcmon/run/ScriptRun.h"

namespace pcmon {

class TEmulatedScriptPc : public TScriptPc {
public:
    // Virtual time the run may reach; far below where nanoseconds overflow.
    static constexpr int64_t MaxVirtualNs = 20 * MaxWaitNs;

    pc::TMachine* Machine() override { return Pc.get(); }
    std::string Power(const TCommand& Command) override;
    std::string Boot(const TCommand& Command) override;
    std::string Admit(const TCommand& Command) override;
    int64_t NowNs() override { return Clock.NowNs(); }
    void Wait(int64_t Ns) override { Clock.Advance(Ns); }
    bool ReadIrq8() override;

private:
    pc::TManualClock Clock;
    pc::TPcConfig Config;
    std::unique_ptr<pc::TEmulatedPc> Pc;
};

// A script on a fresh emulated PC (RunScript's statuses).
int RunOnEmulatedPc(std::istream& In, std::ostream& Out, std::ostream& Err);

} // namespace pcmon
