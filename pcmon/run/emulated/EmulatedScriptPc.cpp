/*
 * Runs a script against a manual clock: Power only fills in the configuration, Boot builds the PC
 * from it, and each later wait is held to a limit of virtual time.
 */
#include "pcmon/run/emulated/EmulatedScriptPc.h"

namespace pcmon {

std::string TEmulatedScriptPc::Power(const TCommand& Command) {
    if (Pc) return "power must come before boot";
    Config.PowerDriverLoaded = Command.DriverLoaded;
    Config.PowerState = Command.DriverState;
    return {};
}

std::string TEmulatedScriptPc::Boot(const TCommand& Command) {
    if (Pc) return "the PC is already on";
    Config.Boot = CivilTimeOf(Command.Boot);
    Pc = std::make_unique<pc::TEmulatedPc>(Clock, Config);
    return {};
}

std::string TEmulatedScriptPc::Admit(const TCommand& Command) {
    const bool waits = Command.Op == TOp::Wait || Command.Op == TOp::WaitUntilCmos || Command.Op == TOp::WaitIrq;
    // Subtracting from the limit, not adding to the clock, avoids an overflow. A wait until is
    // judged by its full limit, even if it would end early.
    if (waits && Command.WaitNs > MaxVirtualNs - Clock.NowNs()) return "the run would pass its limit of virtual time";
    return {};
}

// As a real PC reads its request register: one port read's time.
bool TEmulatedScriptPc::ReadIrq8() {
    // A `wait irq` polls through here, so this time is what brings it to its limit.
    Clock.Spend(pc::TEmulatedPc::PortAccessNs);
    return Pc->Irq8Raised();
}

int RunOnEmulatedPc(std::istream& In, std::ostream& Out, std::ostream& Err) {
    TEmulatedScriptPc emulated;
    return RunScript(emulated, In, Out, Err);
}

} // namespace pcmon
