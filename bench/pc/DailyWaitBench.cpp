// Host cost of a pcmon script of day-long waits, each followed by a look at the chip, against one
// wait over the same span. The alarm's hour is one no counted time can match, so every catch-up
// has the whole day to search.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "pc/MonitorRunner.h"

namespace {

constexpr int Days = 3652; // ten years

std::string Script(bool Daily) {
    std::string Text = "boot 1999-12-31 23:59:50\ncmos 05 30\n";
    if (Daily) {
        for (int Day = 0; Day < Days; ++Day) Text += "wait 86400 s\ncmos 00\n";
    } else {
        Text += "wait " + std::to_string(int64_t(Days) * 86400) + " s\ncmos 00\n";
    }
    return Text;
}

void RunScript(benchmark::State& State, bool Daily) {
    const std::string Text = Script(Daily);
    for (auto _ : State) {
        std::istringstream In(Text);
        std::ostringstream Out, Err;
        benchmark::DoNotOptimize(pc::RunMonitor(In, Out, Err));
    }
}

void BM_TenYearsInDailyWaits(benchmark::State& State) { RunScript(State, true); }
void BM_TenYearsInOneWait(benchmark::State& State) { RunScript(State, false); }

} // namespace

BENCHMARK(BM_TenYearsInDailyWaits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenYearsInOneWait)->Unit(benchmark::kMillisecond);
