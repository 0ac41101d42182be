// Host cost of the service calls one refresh of the clock window makes, on the PC the program runs
// on beside the emulated PC, in one run. It reads the clocks and sets none, but it asks for port
// access: run it only in the virtual PC (run-in-vm.sh), never on the development machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "machine/emulated/EmulatedPc.h"
#include "machine/linux/HostMachine.h"
#include "machine/linux/os/LinuxOs.h"
#include "services/Cmos.h"
#include "services/DosClock.h"
#include "services/RtcClock.h"
#include "services/TickCounter.h"

namespace {

// What one refresh with "Read Bios" asks of the machine.
using namespace services;

void OneRefresh(pc::TMachine& Machine, TTickCounter& Ticks) {
    constexpr uint8_t Registers[] = {pc::cmos::RegSeconds, pc::cmos::RegMinutes, pc::cmos::RegHours,
                                     pc::cmos::RegDayOfMonth, pc::cmos::RegMonth, pc::cmos::RegYear,
                                     pc::cmos::RegCentury, pc::cmos::RegD};
    TDateRec date{};
    TTimeRec time{};
    GetDosTime(Machine, time);
    Ticks.Update(true);
    benchmark::DoNotOptimize(ReadCmosData(Machine));
    for (uint8_t reg : Registers) benchmark::DoNotOptimize(ReadCmosReg(Machine, reg));
    GetDosDate(Machine, date);
    GetDosTime(Machine, time);
    GetRtcDate(Machine, date);
    GetRtcTime(Machine, time);
    benchmark::DoNotOptimize(date);
    benchmark::DoNotOptimize(time);
}

pc::host::TLinuxOs Os;
pc::host::THostMachine Host(Os);

void HostMachineRefresh(benchmark::State& state) {
    TTickCounter ticks(Host);
    for (auto _ : state) OneRefresh(Host, ticks);
}

void EmulatedPcRefresh(benchmark::State& state) {
    pc::TSystemClock clock;
    pc::TPcConfig config;
    config.Boot = pc::SystemLocalTime();
    pc::TEmulatedPc machine(clock, config);
    TTickCounter ticks(machine);
    for (auto _ : state) OneRefresh(machine, ticks);
}

void HostIoDelayUnit(benchmark::State& state) {
    for (auto _ : state) Host.IoDelay(1);
}

BENCHMARK(HostMachineRefresh);
BENCHMARK(EmulatedPcRefresh);
BENCHMARK(HostIoDelayUnit);

} // namespace

int main(int argc, char** argv) {
    if (const int error = Host.OpenPorts()) {
        std::fprintf(stderr, "host_bench: ioperm: %s (it runs only inside the virtual PC)\n", std::strerror(error));
        return 1;
    }
    if (const int error = Os.OpenRtc()) {
        std::fprintf(stderr, "host_bench: RTC device: %s\n", std::strerror(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
