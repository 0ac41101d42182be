#include "PcBench.h"

#include "services/DosClock.h"
#include "services/RtcClock.h"

void PcBench::Boot(pc::TCivilTime when, bool driver, uint8_t driverState) {
    pc::TPcConfig config;
    config.Boot = when;
    config.PowerDriverLoaded = driver;
    config.PowerState = driverState;
    PowerOn(config, pc::LocalNsFrom1980({when, 0}));
}

void PcBench::BootAtSystemTime(pc::TCivilTime systemLocal) {
    PowerOn(pc::BootConfigAt({systemLocal, 0}), pc::LocalNsFrom1980({systemLocal, 0}));
}

void PcBench::PowerOn(const pc::TPcConfig& config, int64_t hostLocalNs) {
    Detach();
    Config = config;
    BootNs = Clock.NowNs();
    SystemStartNs = hostLocalNs;
    SystemStepNs = 0;
    Pc = std::make_unique<pc::TEmulatedPc>(Clock, Config);
    Upkeep = std::make_unique<app::TEmulatedPcUpkeep>(*Pc, Clock, Config, [this] { return SystemLocalNs(); });
    Trace = std::make_unique<TTracingMachine>(*Pc);
    Attach();
}

void PcBench::Run(int64_t ns) {
    while (ns > 0) {
        int64_t step = std::min<int64_t>(ns, Second / 10);
        Clock.Advance(step);
        ns -= step;
        Idle();
    }
}

void PcBench::NextRefresh() {
    const uint16_t before = LastDosSecond();
    for (int i = 0; i < 300 && LastDosSecond() == before; ++i) {
        Clock.Advance(Second / 100);
        Idle();
    }
    ASSERT_NE(LastDosSecond(), before) << "no refresh within three seconds";
}

void PcBench::SetCmos(uint8_t reg, uint8_t value) {
    Pc->OutPort(pc::CmosIndexPort, reg);
    Pc->OutPort(pc::CmosDataPort, value);
    // Leave register D selected, as the tool's own reads do.
    Pc->OutPort(pc::CmosIndexPort, pc::cmos::RegD);
}

services::TDateRec PcBench::DosDateNow() {
    services::TDateRec d{};
    services::GetDosDate(*Pc, d);
    return d;
}

services::TTimeRec PcBench::DosTimeNow() {
    services::TTimeRec t{};
    services::GetDosTime(*Pc, t);
    return t;
}

services::TDateRec PcBench::RtcDate() {
    services::TDateRec d{};
    services::GetRtcDate(*Pc, d);
    return d;
}

services::TTimeRec PcBench::RtcTime() {
    services::TTimeRec t{};
    services::GetRtcTime(*Pc, t);
    return t;
}

std::vector<std::string> PcBench::TakeLog() {
    std::vector<std::string> log;
    log.swap(Trace->Log);
    return log;
}
