#include "pcmon/run/linux/LinuxScriptPc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "machine/linux/ChipPorts.h"
#include "machine/linux/LocalTime.h"
#include "machine/rules/Calendar.h"
#include "machine/seam/PcArithmetic.h"
#include "machine/seam/PcConstants.h"
#include "pcmon/lang/ScriptParser.h"

namespace pc::host {

namespace {

constexpr const char* IrqRefused =
    "irq: on Linux the RTC driver takes IRQ 8 and reads register C at each interrupt; the line cannot be watched";

bool IsCmosPort(uint16_t Port) { return Port == CmosIndexPort || Port == CmosDataPort; }

std::string PortRefused(uint16_t Port) {
    char text[96];
    std::snprintf(text, sizeof text, "port %02Xh: on Linux only the CMOS ports 70h and 71h are reached", unsigned(Port));
    return text;
}

// The clock registers and the century byte; the rest of the CMOS is the BIOS setup and its checksum.
bool MayWrite(uint8_t Register) { return Register <= cmos::RegD || Register == cmos::RegCentury; }

std::string WriteRefused(const char* Op, uint8_t Register) {
    char text[192];
    std::snprintf(text, sizeof text,
                  "%s: register %02Xh: on Linux only the clock registers 00h-0Dh and the century byte 32h are written; "
                  "the rest of the CMOS is the BIOS setup and its checksum",
                  Op, unsigned(Register));
    return text;
}

// A poll of the ports takes about a microsecond; the stop is asked for this often.
constexpr int64_t StopCheckNs = 10'000'000;

} // namespace

THostMonitor::THostMonitor(THostOs& Os, THostMachine& Machine, TRealTimeKeeper& TimeKeeper, TSleep Sleep,
                           std::function<bool()> Stop)
    : System(Os), HostMachine(Machine), Keeper(TimeKeeper), SleepFor(std::move(Sleep)), StopAsked(std::move(Stop)) {}

std::string THostMonitor::MayChange() {
    if (Keeper.Holding()) return {};
    return Keeper.TakeDown();
}

uint8_t THostMonitor::ReadCmos(uint8_t Register) {
    HostMachine.OutPort(CmosIndexPort, Register);
    return HostMachine.InPort(CmosDataPort);
}

void THostMonitor::WriteCmos(uint8_t Register, uint8_t Value) {
    HostMachine.OutPort(CmosIndexPort, Register);
    HostMachine.OutPort(CmosDataPort, Value);
}

std::string THostMonitor::Execute(const TMonitorCommand& C, TMonitorOutput& Out) {
    switch (C.Op) {
    case TMonitorOp::None: break;
    case TMonitorOp::Power: return vtrscript::ErrorPowerOnRealPc;
    case TMonitorOp::Boot: {
        if (std::string refused = MayChange(); !refused.empty()) return "boot: " + refused;
        return Boot(C.Boot);
    }
    case TMonitorOp::Wait: Wait(C.WaitNs); break;
    case TMonitorOp::WaitUntilCmos: WaitUntil(C, Out); break;
    case TMonitorOp::WaitIrq:
    case TMonitorOp::Irq: return IrqRefused;
    case TMonitorOp::In:
        if (!IsCmosPort(C.Port)) return PortRefused(C.Port);
        Out.PrintByte(HostMachine.InPort(C.Port));
        break;
    case TMonitorOp::Out:
        if (!IsCmosPort(C.Port)) return PortRefused(C.Port);
        if (C.Port == CmosDataPort) {
            if (HostMachine.SelectedRegister() == THostMachine::NoneSelected)
                return "out: port 71h: no register is selected (write its number to port 70h first)";
            if (!MayWrite(HostMachine.SelectedRegister())) return WriteRefused("out", HostMachine.SelectedRegister());
        }
        if (std::string refused = MayChange(); !refused.empty()) return "out: " + refused;
        HostMachine.OutPort(C.Port, C.Value);
        break;
    case TMonitorOp::CmosRead: Out.PrintByte(ReadCmos(uint8_t(C.Port))); break;
    case TMonitorOp::CmosWrite:
        if (!MayWrite(uint8_t(C.Port))) return WriteRefused("cmos", uint8_t(C.Port));
        if (std::string refused = MayChange(); !refused.empty()) return "cmos: " + refused;
        WriteCmos(uint8_t(C.Port), C.Value);
        break;
    case TMonitorOp::Int: {
        if (C.Vector != BiosClockVector && C.Vector != DosVector && C.Vector != MultiplexVector) {
            char text[80];
            std::snprintf(text, sizeof text, "int %02Xh: on Linux only 1Ah, 21h and 2Fh have stand-ins",
                          unsigned(C.Vector));
            return text;
        }
        if (std::string refused = MayChange(); !refused.empty()) return "int: " + refused;
        TRegisters r = C.Regs;
        HostMachine.Interrupt(C.Vector, r);
        HostMachine.TakeRefusals(); // the registers say it, as the PC reports a refused set
        Out.PrintRegisters(r);
        break;
    }
    }
    return {};
}

void THostMonitor::SetChip(const TCivilTime& T) { WriteChipTime(CmosOf(HostMachine), T); }

std::string THostMonitor::Boot(const TCivilTime& T) {
    SetChip(T);
    std::tm local{};
    local.tm_year = T.Year - 1900;
    local.tm_mon = T.Month - 1;
    local.tm_mday = T.Day;
    local.tm_hour = T.Hour;
    local.tm_min = T.Minute;
    local.tm_sec = T.Second;
    timespec target{};
    if (!RealtimeOfLocal(local, 0, target)) return "boot: the system clock cannot hold that local time";
    if (const int error = System.SetRealtime(target))
        return std::string("boot: could not set the system clock: clock_settime: ") + std::strerror(error);
    return {};
}

void THostMonitor::Wait(int64_t Ns) {
    const int64_t until = Now() + Ns;
    for (int64_t left = until - Now(); left > 0 && !StopAsked(); left = until - Now())
        SleepFor(left < SleepSliceNs ? left : SleepSliceNs);
}

void THostMonitor::WaitUntil(const TMonitorCommand& C, TMonitorOutput& Out) {
    const int64_t start = Now();
    int64_t lastCheck = start;
    for (;;) {
        const bool met = (ReadCmos(uint8_t(C.Port)) & C.Mask) == C.Value;
        const int64_t now = Now(), took = now - start;
        if (met || took >= C.WaitNs) {
            Out.PrintWaited(took, met);
            return;
        }
        if (now - lastCheck >= StopCheckNs) {
            lastCheck = now;
            if (StopAsked()) return; // the run stops after this line, without its reading
        }
    }
}

} // namespace pc::host
