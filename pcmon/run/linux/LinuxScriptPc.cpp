/*
 * Runs script lines on the Linux machine, letting through only what can be done there. Admit
 * judges a line before it runs: first whether its port, register or vector is reachable, then, for
 * a line that changes something, whether the keeper can take the real time down. Boot sets both
 * the clock chip and the system clock to the script's moment, and waits pass in real time.
 */
#include "pcmon/run/linux/LinuxScriptPc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "machine/linux/ChipPorts.h"
#include "machine/linux/LocalTime.h"
#include "machine/rules/Calendar.h"
#include "machine/seam/PcConstants.h"

namespace pcmon {

using pc::host::THostMachine;

namespace {

constexpr const char* IrqRefused =
    "irq: on Linux the RTC driver takes IRQ 8 and reads register C at each interrupt; the line cannot be watched";

bool IsCmosPort(uint16_t Port) { return Port == pc::CmosIndexPort || Port == pc::CmosDataPort; }

std::string PortRefused(uint16_t Port) {
    char text[96];
    std::snprintf(text, sizeof text, "port %02Xh: on Linux only the CMOS ports 70h and 71h are reached", unsigned(Port));
    return text;
}

// The clock registers and the century byte; the rest of the CMOS is the BIOS setup and its checksum.
bool MayWrite(uint8_t Register) { return Register <= pc::cmos::RegD || Register == pc::cmos::RegCentury; }

std::string WriteRefused(const char* Op, uint8_t Register) {
    char text[192];
    std::snprintf(text, sizeof text,
                  "%s: register %02Xh: on Linux only the clock registers 00h-0Dh and the century byte 32h are written; "
                  "the rest of the CMOS is the BIOS setup and its checksum",
                  Op, unsigned(Register));
    return text;
}

} // namespace

TLinuxScriptPc::TLinuxScriptPc(pc::host::THostOs& Os, THostMachine& Machine, pc::host::TRealTimeKeeper& TimeKeeper,
                               TSleep Sleep, std::function<bool()> Stop)
    : System(Os), HostMachine(Machine), Keeper(TimeKeeper), SleepFor(std::move(Sleep)), StopAsked(std::move(Stop)) {}

// The first change takes the real time down through the keeper; while it is held, later changes
// pass straight on. A non-empty result is the reason the line must not run.
std::string TLinuxScriptPc::MayChange() {
    if (Keeper.Holding()) return {};
    return Keeper.TakeDown();
}

std::string TLinuxScriptPc::Power(const TCommand&) { return ErrorPowerOnRealPc; }

std::string TLinuxScriptPc::Admit(const TCommand& C) {
    switch (C.Op) {
    case TOp::WaitIrq:
    case TOp::Irq: return IrqRefused;
    case TOp::In:
        if (!IsCmosPort(C.Port)) return PortRefused(C.Port);
        break;
    case TOp::Out:
        if (!IsCmosPort(C.Port)) return PortRefused(C.Port);
        // A write to port 71h lands in whichever register port 70h selected, so that register is
        // judged, not the port: with 0Bh selected it passes, with 10h it is refused.
        if (C.Port == pc::CmosDataPort) {
            if (HostMachine.SelectedRegister() == THostMachine::NoneSelected)
                return "out: port 71h: no register is selected (write its number to port 70h first)";
            if (!MayWrite(HostMachine.SelectedRegister())) return WriteRefused("out", HostMachine.SelectedRegister());
        }
        // Asked last, so that a line refused for its port or register leaves the real time as it
        // is. Selecting a register through port 70h comes this way too.
        if (std::string refused = MayChange(); !refused.empty()) return "out: " + refused;
        break;
    case TOp::CmosWrite:
        // For a cmos line, Port holds the register number.
        if (!MayWrite(uint8_t(C.Port))) return WriteRefused("cmos", uint8_t(C.Port));
        if (std::string refused = MayChange(); !refused.empty()) return "cmos: " + refused;
        break;
    case TOp::Int:
        if (C.Vector != pc::BiosClockVector && C.Vector != pc::DosVector && C.Vector != pc::MultiplexVector) {
            char text[80];
            std::snprintf(text, sizeof text, "int %02Xh: on Linux only 1Ah, 21h and 2Fh have stand-ins",
                          unsigned(C.Vector));
            return text;
        }
        if (std::string refused = MayChange(); !refused.empty()) return "int: " + refused;
        break;
    // Waits and CMOS reads change nothing, so they do not take the real time down.
    default: break;
    }
    return {};
}

// The registers say what was refused, as the PC reports a refused set.
void TLinuxScriptPc::AfterInterrupt() { HostMachine.TakeRefusals(); }

std::string TLinuxScriptPc::Boot(const TCommand& C) {
    // RunLine calls Boot without asking Admit, so the real time has to be taken down here.
    if (std::string refused = MayChange(); !refused.empty()) return "boot: " + refused;
    const pc::TCivilTime t = CivilTimeOf(C.Boot);
    pc::host::WriteChipTime(pc::host::CmosOf(HostMachine), t);
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    local.tm_year = t.Year - 1900;
    local.tm_mon = t.Month - 1;
    local.tm_mday = t.Day;
    local.tm_hour = t.Hour;
    local.tm_min = t.Minute;
    local.tm_sec = t.Second;
    timespec target{};
    if (!pc::host::RealtimeOfLocal(local, 0, target)) return "boot: the system clock cannot hold that local time";
    // SetRealtime gives back 0 or an errno value, which strerror puts into words.
    if (const int error = System.SetRealtime(target))
        return std::string("boot: could not set the system clock: clock_settime: ") + std::strerror(error);
    return {};
}

void TLinuxScriptPc::Wait(int64_t Ns) {
    const int64_t until = NowNs() + Ns;
    // Sleeping in slices lets a stop request end a long wait after about one slice. The time left
    // is measured again each round, so slices that run over do not add up.
    for (int64_t left = until - NowNs(); left > 0 && !StopAsked(); left = until - NowNs())
        SleepFor(left < SleepSliceNs ? left : SleepSliceNs);
}

} // namespace pcmon
