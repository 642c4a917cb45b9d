// The frame cost of the busiest field the game shows: the bot fighting a late wave (wave 181,
// twenty rows of boxes), the special kinds (bombs, pixels, presents, fast ones) spawning on
// their timers, both rains falling at the highest rate and coin bursts keeping about ten
// thousand particles in the air. Headless, so the figure is the game's own work with the null
// video and audio.
//
// The wall clock moves one second every sixty frames, as it does in play, so the timed kinds
// come. The enemy line is lifted: the rows pile up on the field instead of ending the wave
// early, as they do in front of a player whose character cannot keep up, and the next wave's
// rows start as soon as the last ones are out (up to sixty enemies). Coin and pixel
// emitters hold more particles than the game's own (which stop at a thousand each), so the
// field carries the particle load the goal names.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "economy/particle_controller.h"
#include "numbers/ability_sheet.h"
#include "numbers/number_sheets.h"
#include "numbers/value_assets.h"
#include "platform/app/application.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_world.h"
#include "scenes/main_scene.h"

namespace pixling {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLateWave = 180;
constexpr int kParticleGoal = 10000;
constexpr size_t kMostEnemies = 60;

struct BusyField {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene{content, clock};
    int64_t frame = 0;
    int64_t lastRows = 0;
    std::set<int> kindsSeen;
    int64_t enemyFrames = 0;
    size_t mostEnemies = 0;

    BusyField() {
        RegisterNumberSheets(content);
        auto* abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
        AbilitySheetData* rate = abilities->FindWithType(AbilityType::RainingFrequency);
        rate->SetLevel(rate->Maxlevel());
        BuildBotGame(scene, app);
        scene.Frame(kFrame);
        EnemyHolder::instance->currentWave->value = kLateWave;
        if (engine::Object* line = scene.FindWithTag(EnemyController::kKillerTag)) {
            line->SetTag("Untagged");
        }
        ParticleController& pc = *ParticleController::instance;
        pc.coinPS->SetMaxParticles(8000);
        pc.pixelPS->SetMaxParticles(3000);
        for (int i = 0; i < 60 * 60; ++i) Step();  // a minute: the rows are out, the air is full
        kindsSeen.clear();
        enemyFrames = 0;
        mostEnemies = 0;
    }

    void Step() {
        EnemyHolder& holder = *EnemyHolder::instance;
        ParticleController& pc = *ParticleController::instance;
        if (!holder.IsAlive) holder.StartBattle();
        // Once a wave's rows are all out, the next twenty rows follow while the first still
        // stand, so the field stays full and the timed kinds keep coming.
        if (holder.IsAlive && holder.OnWave && holder.wave.empty() && frame - lastRows > 30 &&
            holder.children.size() < kMostEnemies) {
            holder.Generate();
            lastRows = frame;
        }
        // The holder stops the rain for a battle; here it keeps falling.
        if (!pc.basicRain->IsPlaying()) pc.basicRain->Play();
        if (!pc.skillRain->IsPlaying()) pc.skillRain->Play();
        if (frame % 6 == 0 && Particles() < kParticleGoal) {
            const float x = static_cast<float>(frame % 7) - 3;
            pc.EmitCoinParticle({x, 1}, 200);
            pc.EmitPixelParticle({-x, 2});
        }
        if (frame % 60 == 59) clock.Advance(1);
        scene.Frame(kFrame);
        ++frame;
        for (EnemyController* e : holder.children) kindsSeen.insert(e->monsterKey);
        enemyFrames += static_cast<int64_t>(holder.children.size());
        mostEnemies = std::max(mostEnemies, holder.children.size());
        if (getenv("BUSY_DEBUG") && frame % 300 == 0)
            std::printf(
                "f%lld alive=%d onwave=%d wave=%d children=%zu rows=%zu y=%.1f\n", (long long)frame,
                holder.IsAlive, holder.OnWave, holder.currentWave->value, holder.children.size(),
                holder.wave.size(),
                holder.children.empty() ? 0.f : holder.children[0]->GetTransform().Position().y);
    }

    size_t Particles() {
        size_t alive = 0;
        for (engine::ParticleEmitter* e : scene.GetSystem<engine::ParticleWorld>().Emitters()) {
            if (e) alive += e->AliveCount();
        }
        return alive;
    }
};

void BM_BusyWaveFrame(benchmark::State& state) {
    BusyField field;
    double particles = 0;
    for (auto _ : state) {
        field.Step();
        particles += static_cast<double>(field.Particles());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(field.enemyFrames) / frames;
    state.counters["most_enemies"] = static_cast<double>(field.mostEnemies);
    state.counters["kinds"] = static_cast<double>(field.kindsSeen.size());
    state.counters["particles"] = particles / frames;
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
            found_ = true;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!found_) return;
        std::printf(
            "goal busy wave >= 1000x real time on one core (%.0f enemies, %d kinds, "
            "%.0f particles on average): %.0fx: %s\n",
            enemies_, int(kinds_), particles_, speedup_, speedup_ >= 1000 ? "met" : "NOT met");
    }

private:
    bool found_ = false;
    double speedup_ = 0, enemies_ = 0, particles_ = 0, kinds_ = 0;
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
