// The frame cost of the busiest field the game shows: the busy-wave scene ("pixling --scene
// busy", see scenes/busy_wave_scene.h) headless, so the figure is the game's own work with the
// null video and audio. The wall clock moves one second every sixty frames, as it does in play,
// so the kinds that come on timers come.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "platform/app/application.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "scenes/dev/busy_wave_scene.h"

namespace pixling {
namespace {

constexpr float kFrame = 1.0f / 60;

struct BusyField {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene{content, clock};
    int64_t frame = 0;
    std::set<int> kindsSeen;
    int64_t enemyFrames = 0;
    size_t mostEnemies = 0;

    BusyField() {
        scene.Build([&] { BuildBusyWaveScene(scene, app); });
        for (int i = 0; i < 60 * 60; ++i) Step();  // a minute: the rows are out, the air is full
        kindsSeen.clear();
        enemyFrames = 0;
        mostEnemies = 0;
    }

    void Step() {
        if (frame % 60 == 59) clock.Advance(1);
        scene.Frame(kFrame);
        ++frame;
        const EnemyHolder& holder = *EnemyHolder::instance;
        for (EnemyController* e : holder.children) kindsSeen.insert(e->monsterKey);
        enemyFrames += static_cast<int64_t>(holder.children.size());
        mostEnemies = std::max(mostEnemies, holder.children.size());
    }

    size_t Particles() { return AliveParticles(scene); }
    double EngineMilliseconds() {
        return scene.GetSystem<engine::PhysicsWorld>().EngineMilliseconds();
    }
};

void BM_BusyWaveFrame(benchmark::State& state) {
    BusyField field;
    double particles = 0;
    const double engineBefore = field.EngineMilliseconds();
    for (auto _ : state) {
        field.Step();
        particles += static_cast<double>(field.Particles());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(field.enemyFrames) / frames;
    state.counters["most_enemies"] = static_cast<double>(field.mostEnemies);
    state.counters["kinds"] = static_cast<double>(field.kindsSeen.size());
    state.counters["particles"] = particles / frames;
    // The physics engine's own share: the part no game or adapter code can shorten.
    state.counters["engine_us"] = (field.EngineMilliseconds() - engineBefore) * 1000 / frames;
    state.counters["objects"] = static_cast<double>(field.scene.ObjectCount());
    // Game seconds per real second: a frame is 1/60 s of game time.
    state.counters["speedup"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
}
// A fixed number of frames, so every run measures the same 85 seconds of play: with the minute
// of warming up, the battle ends before the bot's retreat at 150 seconds.
BENCHMARK(BM_BusyWaveFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 85);

// Prints the goal's line after the usual table.
class VerdictReporter : public benchmark::ConsoleReporter {
public:
    // Plain text, so the goal line can be found in a log.
    VerdictReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name().find("BM_BusyWaveFrame") == std::string::npos) continue;
            auto counter = [&](const char* name) {
                auto it = run.counters.find(name);
                return it == run.counters.end() ? 0.0 : double(it->second);
            };
            speedup_ = counter("speedup");
            enemies_ = counter("enemies");
            particles_ = counter("particles");
            kinds_ = counter("kinds");
            engineUs_ = counter("engine_us");
            frameUs_ = run.GetAdjustedRealTime();  // the table's unit: microseconds
            found_ = true;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!found_) return;
        std::printf(
            "goal busy wave <= 100 us a frame on one core, >= 166x real time (%.0f enemies, %d "
            "kinds, %.0f particles on average; %.0f us of it in the physics engine's step): %.0f "
            "us, %.0fx: %s\n",
            enemies_, int(kinds_), particles_, engineUs_, frameUs_, speedup_,
            frameUs_ <= 100 ? "met" : "NOT met");
    }

private:
    bool found_ = false;
    double speedup_ = 0, enemies_ = 0, particles_ = 0, kinds_ = 0, engineUs_ = 0, frameUs_ = 0;
};

}  // namespace
}  // namespace pixling

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pixling::VerdictReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
