// The frame cost of the busiest field the game shows: the bot fighting a late wave (twenty
// rows of enemies), both rains falling at the highest rate and a coin burst every quarter
// second. Headless, so the figure is the game's own work with the null video and audio.

#include <benchmark/benchmark.h>

#include "battle/enemy_holder.h"
#include "economy/particle_controller.h"
#include "numbers/ability_sheet.h"
#include "numbers/number_sheets.h"
#include "numbers/value_assets.h"
#include "platform/app/application.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_world.h"
#include "scenes/main_scene.h"

namespace pixling {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLateWave = 180;

struct BusyField {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene{content, clock};
    int64_t frame = 0;

    BusyField() {
        RegisterNumberSheets(content);
        auto* abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
        AbilitySheetData* rate = abilities->FindWithType(AbilityType::RainingFrequency);
        rate->SetLevel(rate->Maxlevel());
        BuildBotGame(scene, app);
        scene.Frame(kFrame);
        EnemyHolder::instance->currentWave->value = kLateWave;
        for (int i = 0; i < 60 * 30; ++i) Step();  // the rain fills the field, the wave is out
    }

    void Step() {
        EnemyHolder& holder = *EnemyHolder::instance;
        ParticleController& pc = *ParticleController::instance;
        if (!holder.IsAlive) holder.StartBattle();
        // The holder stops the rain for a battle; here it keeps falling.
        if (!pc.basicRain->IsPlaying()) pc.basicRain->Play();
        if (!pc.skillRain->IsPlaying()) pc.skillRain->Play();
        if (frame % 15 == 0) {
            const float x = static_cast<float>(frame % 7) - 3;
            pc.EmitCoinParticle({x, 1}, 8);
            pc.EmitPixelParticle({-x, 2});
        }
        scene.Frame(kFrame);
        ++frame;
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
    double enemies = 0;
    for (auto _ : state) {
        field.Step();
        enemies += static_cast<double>(EnemyHolder::instance->children.size());
    }
    // Averages over the measured frames: waves are lost and started again as they run.
    state.counters["enemies"] = enemies / static_cast<double>(state.iterations());
    state.counters["particles_at_end"] = static_cast<double>(field.Particles());
    state.counters["objects"] = static_cast<double>(field.scene.ObjectCount());
    // Game seconds per real second: a frame is 1/60 s of game time.
    state.counters["speedup"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrame,
                                                   benchmark::Counter::kIsRate);
}
// A fixed number of frames, so every run measures the same five minutes of play.
BENCHMARK(BM_BusyWaveFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 300);

}  // namespace
}  // namespace pixling

