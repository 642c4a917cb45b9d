// Frame cost of the drawing benchmark scene (3,000 moving sprites, 100 labels
// changing every frame) on the null display: everything but the pixels. The
// windowed figure comes from "pixling --scene bench --frames N" under Xvfb.

#include <benchmark/benchmark.h>

#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "platform/video/display.h"
#include "platform/video/render_system.h"
#include "scenes/bench_scene.h"

namespace {

void BM_HeadlessBenchSceneFrame(benchmark::State& state) {
    engine::Display::Shutdown();
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    pixling::BuildBenchScene(scene, app);
    for (int i = 0; i < 10; ++i) scene.Frame(1.0f / 60);  // warm the glyph caches
    for (auto _ : state) scene.Frame(1.0f / 60);
    state.counters["quads"] = scene.GetSystem<engine::RenderSystem>().LastQuadCount();
}
BENCHMARK(BM_HeadlessBenchSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
