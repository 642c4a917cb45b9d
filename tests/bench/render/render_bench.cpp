// Frame cost of the drawing benchmark scene (3,000 moving sprites, 100 labels
// changing every frame): on the null display (headless runs build no frames) and
// on a display that takes the quads and shows nothing (everything but the pixels).
// The windowed figure comes from "pixling --scene bench --frames N" under Xvfb.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "platform/video/display.h"
#include "platform/video/input.h"
#include "platform/video/render_system.h"
#include "platform/video/video_backend.h"
#include "scenes/dev/bench_scene.h"

namespace {

// Presents its frames to no one: the render system builds every quad, nothing is drawn.
class QuadSink final : public engine::VideoBackend {
public:
    bool Windowed() const override { return false; }
    bool PresentsFrames() const override { return true; }
    engine::TextureId CreateTexture(int, int, const uint32_t*) override { return ++last_; }
    void UpdateTexture(engine::TextureId, int, int, const uint32_t*) override {}
    void UpdateTextureRegion(engine::TextureId, int, int, int, int, const uint32_t*) override {}
    void DestroyTexture(engine::TextureId) override {}
    void BeginFrame(engine::Color) override {}
    void SetClip(const engine::Rect&) override {}
    void Draw(const engine::DrawQuad& quad) override { benchmark::DoNotOptimize(quad); }
    bool EndFrame(const std::string&) override { return true; }
    void PollEvents(std::vector<engine::InputEvent>&) override {}
    int LastFrameBatches() const override { return 0; }

private:
    engine::TextureId last_ = 0;
};

void BM_DrawnBenchSceneFrame(benchmark::State& state) {
    engine::Display::Install(std::make_unique<QuadSink>(), engine::WindowOptions{});
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    pixling::BuildBenchScene(scene, app);
    for (int i = 0; i < 10; ++i) scene.Frame(1.0f / 60);  // warm the glyph caches
    for (auto _ : state) scene.Frame(1.0f / 60);
    state.counters["quads"] = scene.GetSystem<engine::RenderSystem>().LastQuadCount();
    engine::Display::Shutdown();
}
BENCHMARK(BM_DrawnBenchSceneFrame)->Unit(benchmark::kMicrosecond);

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
