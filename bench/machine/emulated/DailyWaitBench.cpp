// Host cost of a pcmon script of day-long waits, each followed by a look at the chip, against one
// wait over the same span. The alarm's hour is one no counted time can match, so every catch-up
// has the whole day to search.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "pcmon/run/emulated/EmulatedScriptPc.h"

namespace {

constexpr int Days = 3652; // ten years

std::string Script(bool Daily) {
    std::string text = "boot 1999-12-31 23:59:50\ncmos 05 30\n";
    if (Daily) {
        for (int day = 0; day < Days; ++day) text += "wait 86400 s\ncmos 00\n";
    } else {
        text += "wait " + std::to_string(int64_t(Days) * 86400) + " s\ncmos 00\n";
    }
    return text;
}

void RunScript(benchmark::State& State, bool Daily) {
    const std::string text = Script(Daily);
    for (auto _ : State) {
        std::istringstream in(text);
        std::ostringstream out, err;
        benchmark::DoNotOptimize(pcmon::RunOnEmulatedPc(in, out, err));
    }
}

void BM_TenYearsInDailyWaits(benchmark::State& State) { RunScript(State, true); }
void BM_TenYearsInOneWait(benchmark::State& State) { RunScript(State, false); }

} // namespace

BENCHMARK(BM_TenYearsInDailyWaits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenYearsInOneWait)->Unit(benchmark::kMillisecond);
