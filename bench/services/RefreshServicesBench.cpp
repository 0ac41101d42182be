// Host cost of the service calls one refresh of the clock window makes, on the emulated PC
// running on the system clock.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "machine/emulated/EmulatedPc.h"
#include "services/Cmos.h"
#include "services/DosClock.h"
#include "services/RtcClock.h"

using namespace services;

namespace {

void RefreshServiceCalls(benchmark::State& state) {
    pc::TSystemClock clock;
    pc::TPcConfig config;
    config.Boot = pc::SystemLocalTime();
    pc::TEmulatedPc machine(clock, config);
    constexpr uint8_t Registers[] = {0x00, 0x02, 0x04, 0x07, 0x08, 0x09, 0x32, 0x0D};
    TDateRec date{};
    TTimeRec time{};

    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        for (uint8_t reg : Registers) benchmark::DoNotOptimize(ReadCmosReg(machine, reg));
        GetDosTime(machine, time);
        GetDosDate(machine, date);
        GetDosTime(machine, time);
        benchmark::DoNotOptimize(time);
        benchmark::DoNotOptimize(date);
        GetRtcDate(machine, date);
        GetRtcTime(machine, time);
        benchmark::DoNotOptimize(time);
        benchmark::DoNotOptimize(date);
    }
    const uint64_t allocations = AllocationCount() - before;
    state.counters["allocations"] = benchmark::Counter(double(allocations));
}

BENCHMARK(RefreshServiceCalls);

} // namespace

BENCHMARK_MAIN();
