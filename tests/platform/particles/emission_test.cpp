/*
 * Checks how many particles an emitter makes, how long they live, where they start and how they
 * move. The tests change the emitter's settings, emit directly or by playing, step 0.02 s at a
 * time and read the particles back. Counts and velocities follow from that step, fifty of which
 * make one second. The last test builds its own scenes to compare whole runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "particle_fixture.h"

namespace engine::testing {
namespace {

TEST_F(ParticleTest, RateOverTimeEmitsWhilePlayingInGameTime) {
    ParticleEmitter* e = Emitter();
    e->settings.rateOverTime = 20;
    e->Play();
    Steps(50);  // one second of game time
    EXPECT_NEAR(static_cast<int>(e->AliveCount()), 20, 1);
    e->Stop();
    EXPECT_FALSE(e->IsPlaying());
    // The first particles are nearly 2 s old after this, so the count holds only with a longer
    // lifetime.
    Steps(50);
    EXPECT_NEAR(static_cast<int>(e->AliveCount()), 20, 1);  // the emitted live on
    scene.SetTimeScale(0);  // paused: nothing moves, nothing is made
    e->Play();
    Steps(50);
    EXPECT_NEAR(static_cast<int>(e->AliveCount()), 20, 1);
}

TEST_F(ParticleTest, OneShotEmitterFiresItsBurstsAndStops) {
    ParticleEmitter* e = Emitter();
    e->settings.looping = false;
    e->settings.duration = 0.5f;
    e->settings.rateOverTime = 0;
    e->settings.bursts = {{0, 10}, {0.3f, 5}};
    e->Play();
    Steps(1);
    EXPECT_EQ(e->AliveCount(), 10u);
    // 31 steps are 0.62 s: the burst at 0.3 s has fired, and the 0.5 s duration is over, which
    // ends play.
    Steps(30);
    EXPECT_EQ(e->AliveCount(), 15u);
    EXPECT_FALSE(e->IsPlaying());
}

TEST_F(ParticleTest, LoopingBurstsRepeatEveryCycle) {
    ParticleEmitter* e = Emitter();
    e->settings.duration = 0.2f;
    e->settings.rateOverTime = 0;
    e->settings.bursts = {{0, 1}};
    e->Play();
    Steps(50);  // five cycles a second
    // Bursts fall at 0, 0.2, 0.4, 0.6 and 0.8 s; the one due at 1.0 s belongs to the next step.
    EXPECT_EQ(e->AliveCount(), 5u);
}

TEST_F(ParticleTest, LifetimeMaximumAndDeactivationBoundTheParticles) {
    ParticleEmitter* e = Emitter();
    e->settings.startLifetime = {0.1f, 0.1f};
    e->SetMaxParticles(50);
    // Emit returns how many were really made, here the 50 that fit out of 80.
    EXPECT_EQ(e->Emit(80), 50);
    EXPECT_EQ(e->Emit(1), 0);
    Steps(6);
    EXPECT_EQ(e->AliveCount(), 0u);
    e->Emit(10);
    e->GetObject().SetActive(false);
    EXPECT_EQ(e->AliveCount(), 0u);
    EXPECT_EQ(e->Emit(10), 0);  // an inactive emitter makes nothing
}

TEST_F(ParticleTest, SpawnShapeSpeedGravityAndDrag) {
    ParticleEmitter* e = Emitter("e", {3, 4});
    e->settings.collision = false;
    e->settings.shapeRadius = 2;
    e->settings.radiusThickness = 0;  // on the rim
    e->settings.startSpeed = {1, 1};
    e->Emit(100);
    for (size_t i = 0; i < e->AliveCount(); ++i) {
        // No step has run yet, so these are the spawn positions. With speed 1, a dot product of 1
        // with the radius direction means the velocity points straight outward.
        Vec2 d = e->PositionOf(i) - Vec2{3, 4};
        EXPECT_NEAR(d.Length(), 2, 1e-4f);
        // Out along the radius.
        EXPECT_NEAR(Vec2::Dot(d.Normalized(), e->VelocityOf(i)), 1, 1e-4f);
    }
    e->Clear();
    e->settings.radiusThickness = 1;
    e->settings.startSpeed = {0, 0};
    e->settings.gravity = {0, -10};
    e->Emit(200);
    float farthest = 0;
    for (size_t i = 0; i < e->AliveCount(); ++i) {
        farthest = std::max(farthest, Vec2::Distance(e->PositionOf(i), {3, 4}));
    }
    EXPECT_LE(farthest, 2);
    EXPECT_GT(farthest, 1.8f);
    Steps(50);
    EXPECT_NEAR(e->VelocityOf(0).y, -10, 1e-3f);
    e->settings.drag = 1;
    Vec2 before = e->VelocityOf(0);
    Steps(1);
    // Gravity is added first and drag then divides: (-10 - 0.2) / 1.02 is about -10, against -10.2
    // without drag.
    EXPECT_NEAR(e->VelocityOf(0).y, (before.y - 10 * kStep) / (1 + kStep), 1e-4f);
}

TEST_F(ParticleTest, ColourIsStartTimesLifeTimesMaterial) {
    ParticleEmitter* e = Emitter();
    e->settings.startLifetime = {1, 1};
    e->settings.startColor = {1, 0.5f, 1, 1};
    e->settings.colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
    auto shared = std::make_shared<ParticleMaterial>(Color{0.5f, 1, 1, 1}, "Icon/pixel2");
    e->SetMaterial(shared);
    e->Emit(1);
    Steps(25);  // half its life
    Color c = e->ColorOf(0);
    // Red is halved by the material, green by the start colour and alpha by the fade at half life,
    // so each factor shows in a channel of its own.
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    shared->SetColor({1, 1, 1, 1});
    // The live particle follows the change, so the material's colour is not fixed at emission.
    EXPECT_NEAR(e->ColorOf(0).r, 1, 1e-4f);
    EXPECT_EQ(e->Material()->Texture(), "Icon/pixel2");
}

// Two runs from one seed give the very same particles; another seed does not.
TEST(ParticleDeterminism, SameSeedSameParticles) {
    auto run = [](uint64_t seed) {
        Content content{"/nonexistent"};
        FixedClock clock;
        Scene scene{content, clock};
        ParticleEmitter* e = nullptr;
        scene.Build([&] {
            Object* o = scene.CreateObject("e");
            e = o->AddComponent<ParticleEmitter>();
            e->settings.rateOverTime = 200;
            e->settings.startSpeed = {1, 4};
            e->settings.startLifetime = {0.5f, 2};
            e->settings.startSize = {0.05f, 0.3f};
            e->settings.gravity = {0, -3};
            e->settings.collision = true;
            e->SetSeed(seed);
            e->Play();
            Object* wall = scene.CreateObject("wall");
            wall->GetTransform().SetPosition({1.5f, 0});
            wall->AddComponent<BoxCollider>(Vec2{0.5f, 4});
        });
        for (int i = 0; i < 120; ++i) scene.Frame(0.02f);
        // Copied out by value, because the scene and its emitter are gone once the lambda returns.
        ParticleArrays copy = e->Particles();
        return copy;
    };
    ParticleArrays a = run(42), b = run(42), c = run(43);
    ASSERT_GT(a.count, 100u);
    EXPECT_EQ(a.count, b.count);
    for (size_t i = 0; i < a.count; ++i) {
        ASSERT_EQ(a.x[i], b.x[i]);
        ASSERT_EQ(a.vy[i], b.vy[i]);
        ASSERT_EQ(a.size[i], b.size[i]);
    }
    bool differs = a.count != c.count;
    // The scan runs only if the counts match, which keeps the index within both arrays.
    for (size_t i = 0; !differs && i < a.count; ++i) differs = a.x[i] != c.x[i];
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace engine::testing
