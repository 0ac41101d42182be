// Compiling a help source of many topics, each with a paragraph and a reference to the next.
// The per-topic time should stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <string>

#include "programs/vtrhelpc/HelpCompiler.h"

namespace {

std::string ManyTopics(int count) {
    std::string source;
    for (int i = 1; i <= count; ++i) {
        source += ".topic t" + std::to_string(i) + " " + std::to_string(i) + "\n";
        source += "Topic " + std::to_string(i) + ", see {the next|t" + std::to_string(i % count + 1) + "}.\n\n";
    }
    return source;
}

void BM_CompileTopics(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<helpc::TSourceFile> files = {{"many.txt", ManyTopics(count)}};
    for (auto _ : state) {
        helpc::TCompileResult r = helpc::CompileHelp(files);
        if (!r.Errors.empty()) state.SkipWithError(r.Errors.front().Format().c_str());
        benchmark::DoNotOptimize(r.Bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_CompileTopics)->RangeMultiplier(4)->Range(1024, 65535)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
