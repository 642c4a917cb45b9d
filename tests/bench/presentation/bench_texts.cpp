// Cost of a text lookup in the game's General sheet: panels fetch their texts
// every time they are shown and on every language change.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/scene.h"
#include "presentation/text_manager.h"

namespace pixling {
namespace {

// Times TextManager::GetText for a key from the first row, one from the last row and a made-up
// one. Each benchmark builds its own scene and takes its key from textDB or a literal before the
// loop, so the loop holds lookups alone. The scene is constructed from content and clock, so those
// two must stay declared above it.
struct Texts {
    engine::Content content{engine::Content::DefaultRoot()};
    engine::FixedClock clock;
    engine::Scene scene{content, clock};
    TextManager* manager = nullptr;

    explicit Texts(int32_t language) {
        scene.Build(
            [&] { manager = scene.CreateObject("TextManager")->AddComponent<TextManager>(); });
        // Build has to come first, because its callback is what sets manager.
        manager->languageKey = language;
    }
};

void BM_GetTextFirstRow(benchmark::State& state) {
    Texts t(kKorean);
    const std::string key = (*t.manager->textDB)[0].Key();
    for (auto _ : state) benchmark::DoNotOptimize(t.manager->GetText(key));
}
BENCHMARK(BM_GetTextFirstRow);

void BM_GetTextLastRow(benchmark::State& state) {
    Texts t(kKorean);
    const std::string key = (*t.manager->textDB)[t.manager->textDB->size() - 1].Key();
    // Reports the row count next to the time, so that a change in the sheet's size can be told
    // from a change in lookup cost.
    state.counters["rows"] = double(t.manager->textDB->size());
    for (auto _ : state) benchmark::DoNotOptimize(t.manager->GetText(key));
}
BENCHMARK(BM_GetTextLastRow);

void BM_GetTextMissingKey(benchmark::State& state) {
    Texts t(kJapanese);
    for (auto _ : state) benchmark::DoNotOptimize(t.manager->GetText("NoSuchKeyAnywhere"));
}
BENCHMARK(BM_GetTextMissingKey);

}  // namespace
}  // namespace pixling

BENCHMARK_MAIN();
