// Cost of the content check the game runs before it starts: every sheet loaded, its
// invariants, every text key in three languages, every picture decoded and every animation set
// and sound read, on the shipped content. It delays every start, so it should stay well under
// 200 ms.

#include <benchmark/benchmark.h>

#include "content_check/content_check.h"
#include "platform/core/content.h"

namespace pixling {
namespace {

void BM_CheckShippedContent(benchmark::State& state) {
    const std::filesystem::path root = engine::Content::DefaultRoot();
    size_t problems = 0;
    for (auto _ : state) {
        ContentProblems found = CheckContent(root);
        problems = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pixling

BENCHMARK_MAIN();
