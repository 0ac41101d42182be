// Host cost of catching the emulated PC up after virtual time has passed unobserved.
#include <benchmark/benchmark.h>

#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"

namespace {

constexpr int64_t Second = pc::NsPerSecond;
constexpr int64_t Day = 86'400 * Second;

// A fresh machine for every span, so the clock never runs out. An alarm hour that no counted
// time can match keeps the chip on its second-by-second alarm search for the longest; the
// power-on alarm (00:00:00) is found at the first midnight.
void CatchUp(benchmark::State& state, int64_t span, bool unmatchableAlarm) {
    for (auto _ : state) {
        state.PauseTiming();
        pc::TManualClock clock;
        pc::TPcConfig config;
        config.Boot = {1999, 12, 31, 23, 59, 50};
        pc::TEmulatedPc machine(clock, config);
        if (unmatchableAlarm) {
            machine.OutPort(pc::CmosIndexPort, 0x05);
            machine.OutPort(pc::CmosDataPort, 0x30);
        }
        state.ResumeTiming();
        clock.Advance(span);
        benchmark::DoNotOptimize(machine.PeekCmos(0x00));
        benchmark::DoNotOptimize(machine.PeekTicks());
    }
}

// The program's own rhythm: a look once a second, the flags read as the chip's users do.
void BM_CatchUpOneSecond(benchmark::State& state) {
    pc::TManualClock clock;
    pc::TPcConfig config;
    config.Boot = {1999, 12, 31, 23, 59, 50};
    pc::TEmulatedPc machine(clock, config);
    for (auto _ : state) {
        clock.Advance(Second);
        machine.OutPort(pc::CmosIndexPort, 0x0C);
        benchmark::DoNotOptimize(machine.InPort(pc::CmosDataPort));
    }
}

void BM_CatchUpOneDay(benchmark::State& state) { CatchUp(state, Day, state.range(0) != 0); }
void BM_CatchUpTenYears(benchmark::State& state) { CatchUp(state, 3652 * Day, state.range(0) != 0); }

} // namespace

BENCHMARK(BM_CatchUpOneDay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatchUpTenYears)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatchUpOneSecond)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
