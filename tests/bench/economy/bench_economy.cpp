// The cost of collecting one particle (one report of one particle, and one report of several),
// and the frame cost of the main field with the pixel rain at its highest content rate.

#include <benchmark/benchmark.h>

#include <memory>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/game_clock.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/ability_sheet.h"
#include "numbers/skill_sheet.h"
#include "platform/app/application.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_reports.h"
#include "platform/particles/particle_world.h"
#include "scenes/main/game_prefabs.h"
#include "scenes/main/main_scene.h"

namespace pixling {
namespace {

// The controller and one pixel handler, with a counter already in the millions of millions so
// the additions are of real big numbers.
struct Collection {
    engine::Content content;
    engine::FixedClock clock{kClockEpochLocalSeconds + 1000};
    AbilitySheet abilities;
    SkillSheet skills;
    Evol evol;
    BigIntegerVariable pixel{BigInteger("123456789012345678")};
    CharacterData cData;
    std::unique_ptr<engine::Scene> scene;
    ParticleEventHandler* handler = nullptr;
    engine::Object* body = nullptr;

    Collection() {
        AbilitySheetData value;
        value.SetABILITYTYPE(AbilityType::ValuePerPixel);
        value.SetBasevalue("123456789");
        abilities.Add(value);
        for (AbilityType type : {AbilityType::TwiceValue, AbilityType::PixelFall}) {
            SkillSheetData skill;
            skill.SetABILITYTYPE(type);
            skills.Add(skill);
        }
        EvolData row;
        row.SetNeed("999999999999999999999");
        evol.Add(row);
        evol.Add(row);
        RegisterGamePrefabs(content);
        scene = std::make_unique<engine::Scene>(content, clock);
        scene->Build([&] {
            engine::Object* pcObject = scene->CreateObject("ParticleController");
            auto* pc = pcObject->AddComponent<ParticleController>();
            pc->Pixel = &pixel;
            pc->CData = &cData;
            pc->evolDB = &evol;
            pc->abilityDB = &abilities;
            pc->skillDB = &skills;
            pc->worldCanvas = scene->CreateObject("WorldCanvas");
            engine::Object* rain = scene->CreateObject("Rain", pcObject);
            pc->basicRain = rain->AddComponent<engine::ParticleEmitter>();
            handler = rain->AddComponent<ParticleEventHandler>();
            handler->Pixel = &pixel;
            body = scene->CreateObject("Body");
            body->SetLayer(ParticleEventHandler::kBodyLayer);
        });
        scene->Frame(1.0f / 60);
    }

    void Hit(int count) {
        engine::ParticleHitReport report;
        report.emitter = handler->Emitter();
        report.other = body;
        report.count = count;
        handler->OnParticleHit(report);
    }
};

// Everything a collection does: the addition, the throttled sound, a gain text from the pool
// with its new fade, the growth check.
void BM_CollectOneParticle(benchmark::State& state) {
    Collection c;
    for (auto _ : state) c.Hit(1);
    benchmark::DoNotOptimize(c.pixel.Value());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CollectOneParticle);

void BM_CollectReportOfEight(benchmark::State& state) {
    Collection c;
    for (auto _ : state) c.Hit(8);
    benchmark::DoNotOptimize(c.pixel.Value());
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_CollectReportOfEight);

// The big-number part alone: one addition of the prepared value.
void BM_CounterAddition(benchmark::State& state) {
    Collection c;
    const BigInteger toAdd = c.handler->ToAdd();
    for (auto _ : state) c.pixel.SetValue(c.pixel.Value() + toAdd);
    benchmark::DoNotOptimize(c.pixel.Value());
}
BENCHMARK(BM_CounterAddition);

// The main field at the highest rain rate, headless, after the rain has filled the screen.
void BM_RainFrameAtHighestRate(benchmark::State& state) {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    BuildRainScene(scene, app);
    for (int i = 0; i < 900; ++i) scene.Frame(1.0f / 60);
    for (auto _ : state) scene.Frame(1.0f / 60);
    size_t alive = 0;
    for (engine::ParticleEmitter* e : scene.GetSystem<engine::ParticleWorld>().Emitters()) {
        if (e) alive += e->AliveCount();
    }
    state.counters["particles"] = static_cast<double>(alive);
    state.counters["rate_per_s"] =
        ParticleController::instance
            ? ParticleController::instance->basicRain->settings.rateOverTime
            : 0;
}
BENCHMARK(BM_RainFrameAtHighestRate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pixling

BENCHMARK_MAIN();
