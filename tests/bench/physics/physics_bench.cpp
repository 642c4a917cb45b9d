// Figures for one physics step of a busy battle field: 10,000 live particles
// pulled by a moving magnet and tested against the character and 60 enemy
// boxes, next to a pile of 60 dynamic bodies in contact; and the cost of one
// large emission.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_reports.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

constexpr int kLiveParticles = 10000;
constexpr int kEnemyLayer = 8;
constexpr int kCharacterLayer = 9;
constexpr int kPileLayer = 10;
// At 0.02 s a frame, the 100 warm-up frames in Run are two seconds of game time.
constexpr float kStep = 0.02f;

// The collecting handler's magnet pull, and the count of what was collected.
class Collector final : public Component {
public:
    int64_t collected = 0;
    int64_t pulled = 0;

    // One report can stand for several particles, so the counts are summed, not the reports.
    void OnParticleHit(const ParticleHitReport& r) override { collected += r.count; }
    void OnParticleTrigger(ParticleTriggerReport& r) override {
        // Index 0 is the magnet circle, the one volume Field::Build adds.
        Collider* magnet = r.Emitter().TriggerVolume(0);
        if (!magnet) return;
        const Vec2 target = magnet->GetTransform().Position();
        const float reach = 15 * GetTime().deltaTime;
        // Each particle loses a tenth of its velocity and moves up to reach towards the magnet. At
        // a 0.02 s step reach is 0.3, so a particle 3 units away covers a tenth of the gap. One
        // within reach lands on the target, which stops it overshooting and also keeps d = 0 out
        // of the division.
        for (size_t i = 0; i < r.Count(); ++i) {
            r.Velocity(i) *= 0.9f;
            Vec2 to = target - r.Position(i);
            float d = to.Length();
            r.Position(i) = d <= reach ? target : r.Position(i) + to * (reach / d);
        }
        pulled += static_cast<int64_t>(r.Count());
    }
};

// Keeps the field at its particle count and the character circling.
class Driver final : public Component {
public:
    // Both pointers are set by Field::Build right after the component is added; OnPhysicsStep uses
    // them unchecked, so they must be there before the first step.
    ParticleEmitter* emitter = nullptr;
    Object* character = nullptr;
    int64_t emitted = 0;

protected:
    void OnPhysicsStep() override {
        float t = static_cast<float>(GetTime().fixedTime);
        // A circle of radius 2.5 around (0, 8) at one radian a second, so a lap takes about 314
        // steps. The box and the magnet are children and move along.
        character->GetTransform().SetPosition({2.5f * std::cos(t), 8 + 2.5f * std::sin(t)});
        // Replaces what was collected or expired since the last step: with 9,940 alive it asks for
        // 60. The total adds what Emit returns, not what was asked for.
        int missing = kLiveParticles - static_cast<int>(emitter->AliveCount());
        if (missing > 0) emitted += emitter->Emit(missing);
    }
};

// The scene holds on to content and clock, so they are declared before it and outlive it. The
// three pointers refer to components living in the scene and stay null when the field is built
// without particles.
struct Field {
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
    ParticleEmitter* emitter = nullptr;
    Collector* collector = nullptr;
    Driver* driver = nullptr;

    Field(bool withParticles, bool withBodies) {
        PhysicsWorld& world = scene.GetSystem<PhysicsWorld>();
        world.SetAllowSleeping(false);  // the worst case: every body awake
        // Walls share the pile's layer, so these two rules keep enemies and character clear of
        // both walls and blocks.
        world.IgnoreLayerCollision(kPileLayer, kEnemyLayer);
        world.IgnoreLayerCollision(kPileLayer, kCharacterLayer);
        scene.Build([&] { Build(withParticles, withBodies); });
    }

    void Wall(Vec2 at, Vec2 size) {
        Object* o = scene.CreateObject("wall");
        o->SetLayer(kPileLayer);
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider>(size);
    }

    void Build(bool withParticles, bool withBodies) {
        Wall({0, -0.5f}, {12, 1});
        Wall({-6, 9}, {1, 20});
        Wall({6, 9}, {1, 20});

        Object* character = scene.CreateObject("character");
        character->GetTransform().SetPosition({0, 8});
        auto* body = character->AddComponent<Rigidbody>(BodyType::Kinematic);
        body->SetFreezeRotation(true);
        Object* box = scene.CreateObject("col", character);
        box->SetLayer(kCharacterLayer);
        box->AddComponent<BoxCollider>(Vec2{0.8f, 0.8f});
        Object* magnetObject = scene.CreateObject("magnet", character);
        // The emission circle's centre is at most 3.5 from the magnet and its radius is 5.5, so
        // new particles start within 9 units, well inside 20. Nearly the whole field is therefore
        // pulled in every step.
        auto* magnet = magnetObject->AddComponent<CircleCollider>(20.0f);
        magnet->SetTrigger(true);

        for (int i = 0; i < 60; ++i) {
            Object* enemy = scene.CreateObject("enemy");
            enemy->SetLayer(kEnemyLayer);
            // Six rows of ten: x runs from -4.5 to 4.5 and y from 11 to 17. The integer division i
            // / 10 picks the row.
            enemy->GetTransform().SetPosition({-4.5f + (i % 10), 11 + (i / 10) * 1.2f});
            auto* rb = enemy->AddComponent<Rigidbody>(BodyType::Kinematic);
            // Only 0.001 units a step, so the enemies keep moving while the field hardly changes
            // over a run.
            rb->SetVelocity({0, -0.05f});
            enemy->AddComponent<BoxCollider>(Vec2{0.7f, 0.7f});
        }
        if (withBodies) {
            for (int i = 0; i < 60; ++i) {
                Object* block = scene.CreateObject("block");
                block->SetLayer(kPileLayer);
                // Five rows of twelve, 0.02 apart and just above the floor, so the blocks drop
                // into contact during the warm-up.
                block->GetTransform().SetPosition(
                    {-4 + (i % 12) * 0.62f, 0.35f + (i / 12) * 0.62f});
                block->AddComponent<Rigidbody>();
                block->AddComponent<BoxCollider>(Vec2{0.6f, 0.6f});
            }
        }
        if (withParticles) {
            Object* holder = scene.CreateObject("pixels");
            holder->GetTransform().SetPosition({0, 9});
            emitter = holder->AddComponent<ParticleEmitter>();
            // The spare 1,000 keeps the limit above the count the driver tops up to.
            emitter->SetMaxParticles(kLiveParticles + 1000);
            emitter->SetSeed(1);
            emitter->settings.shapeRadius = 5.5f;
            emitter->settings.startSpeed = {0, 1};
            emitter->settings.startLifetime = {5, 10};
            emitter->settings.startSize = {0.1f, 0.2f};
            emitter->settings.gravity = {0, -1};
            emitter->settings.collision = true;
            // The pile layer is left out, so particles pass through walls and blocks.
            emitter->settings.collisionMask = (1u << kEnemyLayer) | (1u << kCharacterLayer);
            emitter->AddTriggerVolume(*magnet);
            collector = holder->AddComponent<Collector>();
            driver = holder->AddComponent<Driver>();
            driver->emitter = emitter;
            driver->character = character;
        }
    }
};

void Run(benchmark::State& state, bool withParticles, bool withBodies) {
    Field field(withParticles, withBodies);
    for (int i = 0; i < 100; ++i) field.scene.Frame(kStep);  // settle the pile and the flow
    // Totals so far are subtracted later, which keeps the warm-up out of the per-step counters.
    int64_t collected = field.collector ? field.collector->collected : 0;
    int64_t pulled = field.collector ? field.collector->pulled : 0;
    int64_t emitted = field.driver ? field.driver->emitted : 0;
    for (auto _ : state) field.scene.Frame(kStep);  // exactly one physics step and one frame
    if (field.collector) {
        auto per = [&](int64_t n) {
            return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
        };
        state.counters["hits/step"] = per(field.collector->collected - collected);
        state.counters["pulled/step"] = per(field.collector->pulled - pulled);
        state.counters["emitted/step"] = per(field.driver->emitted - emitted);
        state.counters["live"] = static_cast<double>(field.emitter->AliveCount());
    }
}

void BM_BattleStep(benchmark::State& state) {
    Run(state, true, true);
}
// Leaves out the particles only; the character, magnet and enemies are in the field in all
// variants, and withBodies decides just the pile.
void BM_BodiesOnlyStep(benchmark::State& state) {
    Run(state, false, true);
}
void BM_ParticlesOnlyStep(benchmark::State& state) {
    Run(state, true, false);
}

void BM_Emit1000(benchmark::State& state) {
    Field field(true, false);
    ParticleEmitter& e = *field.emitter;
    for (auto _ : state) {
        // Part of the timed work. Without it the 11,000 limit would be reached after eleven
        // passes, and later calls would have no room. No frame runs here, so the driver adds
        // nothing.
        e.Clear();
        benchmark::DoNotOptimize(e.Emit(1000));
    }
}

BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BodiesOnlyStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesOnlyStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Emit1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
