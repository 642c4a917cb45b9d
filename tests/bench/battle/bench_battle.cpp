// The frame cost of the main scene in battle, played by the bot: a busy wave with enemies
// spawning, hits, damage numbers and coins. The counters give game seconds per real second
// and the resident memory after the run.

#include <benchmark/benchmark.h>

#include "platform/app/application.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/scene.h"
#include "scenes/bot/battle_stats.h"
#include "scenes/main/main_scene.h"

namespace pixling {
namespace {

void BM_BotBattleFrame(benchmark::State& state) {
    engine::Content content;
    engine::FixedClock clock;
    engine::Scene scene(content, clock);
    engine::Application app;
    BuildBotGame(scene, app);
    // Into the battle: the bot starts it after a second and the first enemies arrive.
    for (int i = 0; i < 300; ++i) scene.Frame(1.0f / 60.0f);
    const double gameStart = scene.GetTime().time;
    for (auto _ : state) scene.Frame(1.0f / 60.0f);
    const double game = scene.GetTime().time - gameStart;
    state.counters["gameSecondsPerRealSecond"] =
        benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["residentMB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
    state.counters["waveReached"] = CurrentBattleStats().wave;
}
BENCHMARK(BM_BotBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace pixling

BENCHMARK_MAIN();
