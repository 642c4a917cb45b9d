// Per-frame costs of the scene runtime: the lifecycle calls themselves, and
// the tween system advancing many tweens.

#include <benchmark/benchmark.h>

#include "platform/core/scene.h"
#include "platform/motion/tween.h"

namespace engine {
namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60;

// Receives every step and does nothing with it.
class Idle : public Component {
protected:
    void OnFrame() override {}
    void OnPhysicsStep() override {}
    void OnLateFrame() override {}
};

class Tint : public Component, public ColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color;
};

void BM_LifecycleOfIdleComponents(benchmark::State& state) {
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene(content, clock);
    scene.Build([&] {
        for (int i = 0; i < kCount; ++i) scene.CreateObject("o")->AddComponent<Idle>();
    });
    scene.Frame(kFrame);  // runs the starts
    for (auto _ : state) scene.Frame(kFrame);
    // A frame is a frame step, a late step and on average 5/6 of a physics step.
    // Seconds per component per frame, printed with its SI prefix (n = ns).
    state.counters["per_component"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LifecycleOfIdleComponents)->Unit(benchmark::kMicrosecond);

void BM_RunningTweensOneFrame(benchmark::State& state) {
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene(content, clock);
    std::vector<Object*> objects;
    std::vector<Tint*> tints;
    scene.Build([&] {
        for (int i = 0; i < kCount / 4; ++i) {
            objects.push_back(scene.CreateObject("o"));
            tints.push_back(objects.back()->AddComponent<Tint>());
        }
    });
    // A mix of the kinds the game uses, looping forever so all stay running.
    for (int i = 0; i < kCount / 4; ++i) {
        Object& o = *objects[i];
        MoveLocal(o, {5, 3}, 1.5f).SetLoops(-1, LoopType::Yoyo);
        ScaleTo(o, 2, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        PunchScale(o, {0.2f, 0.2f}, 0.5f, 10, 1).SetLoops(-1);
        FadeTo(*tints[i], 0, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    scene.Frame(kFrame);
    for (auto _ : state) scene.Frame(kFrame);
    state.counters["per_tween"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningTweensOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
