// The collider grid and the block-wise passes over the particle arrays are shortcuts: each must
// find exactly what testing every particle against every collider finds.

#include <gtest/gtest.h>

#include <cmath>

#include "particle_fixture.h"
#include "platform/particles/collider_grid.h"

namespace engine::testing {
namespace {

struct GridCase {
    const char* name;
    float pad;
    uint32_t mask;
};

class GridTest : public ParticleTest {
protected:
    // Boxes (one turned), a circle and a thin long box on three layers, some touching.
    void Field() {
        Box("plain", {0, 0}, {1, 1}, 0);
        Box("wide", {3, 0.5f}, {4, 0.2f}, 9)->GetTransform().SetRotation(30);
        Box("touching", {0.9f, 0.9f}, {1, 1}, 13);
        Box("far", {-20, 12}, {2, 3}, 13);
        scene.Build([&] {
            Object* ball = scene.CreateObject("ball");
            ball->SetLayer(9);
            ball->GetTransform().SetPosition({-3, -2});
            ball->AddComponent<CircleCollider>(1.5f);
        });
    }

    const std::vector<Collider*>& Colliders() {
        return scene.GetSystem<PhysicsWorld>().Colliders();
    }

    // What the grid must agree with: every collider on the mask, tested by its true shape.
    bool BruteForceTouches(Vec2 p, float pad, uint32_t mask) {
        for (Collider* c : Colliders()) {
            if (c->IsTrigger() || !c->IsLive() || ((1u << c->Layer()) & mask) == 0) continue;
            if (c->WorldShape().Touches(p, pad)) return true;
        }
        return false;
    }
};

TEST_F(GridTest, FindsEveryTouchThatTestingEachColliderFindsAndReachHoldsThemAll) {
    Field();
    const GridCase cases[] = {
        {"points, every layer", 0, ~0u},
        {"small discs, every layer", 0.15f, ~0u},
        {"large discs, two layers", 0.6f, (1u << 9) | (1u << 13)},
        {"one layer", 0.3f, 1u << 13},
        {"a layer nobody is on", 0.3f, 1u << 4},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        ColliderGrid grid;
        grid.Build(Colliders(), c.mask, c.pad);
        Aabb area;
        const bool reaches = grid.Reach(c.mask, area);
        int touches = 0;
        // A lattice over the whole field and past it, finer than the smallest collider.
        for (float y = -15; y <= 18; y += 0.07f) {
            for (float x = -25; x <= 10; x += 0.07f) {
                const bool expected = BruteForceTouches({x, y}, c.pad, c.mask);
                ASSERT_EQ(grid.FirstTouching({x, y}, c.pad, c.mask) != nullptr, expected)
                    << "at " << x << ", " << y;
                if (!expected) continue;
                ++touches;
                ASSERT_TRUE(reaches);
                ASSERT_TRUE(x >= area.min.x && x <= area.max.x && y >= area.min.y &&
                            y <= area.max.y)
                    << "outside the reach at " << x << ", " << y;
            }
        }
        EXPECT_EQ(touches > 0, reaches);
    }
}

// Particles in every position of the blocks the collision pass skips over, near a collider and
// far from it, also in the last, short block: the hits and survivors are what one by one gives.
TEST_F(GridTest, CollisionOverWholeBlocksHitsWhatEachParticleHits) {
    ParticleEmitter* e = Emitter();
    e->settings.shapeRadius = 0;
    e->settings.startSize = {0, 0};
    e->SetMaxParticles(200);
    auto* catcher = e->GetObject().AddComponent<Catcher>();
    Box("target", {0, 0}, {1, 1});
    int expectedHits = 0;
    for (int i = 0; i < 150; ++i) {
        // Every seventh particle on the box, so hits fall on every lane of a block.
        const bool hit = i % 7 == 3 || i == 149;
        e->Emit(1, hit ? Vec2{0.1f * static_cast<float>(i % 5) - 0.2f, 0} : Vec2{30, 0});
        expectedHits += hit;
    }
    Steps(1);
    EXPECT_EQ(catcher->HitsOn("target"), expectedHits);
    EXPECT_EQ(e->AliveCount(), 150u - static_cast<size_t>(expectedHits));
    for (size_t i = 0; i < e->AliveCount(); ++i) EXPECT_EQ(e->PositionOf(i).x, 30);
}

// The magnet's report passes over blocks with nobody inside: the particles it reports are the
// ones inside, wherever they sit in the arrays.
TEST_F(GridTest, TriggerReportOverWholeBlocksHoldsEveryParticleInside) {
    ParticleEmitter* e = Emitter();
    e->settings.shapeRadius = 0;
    e->SetMaxParticles(100);
    auto* catcher = e->GetObject().AddComponent<Catcher>();
    Object* magnet = nullptr;
    scene.Build([&] {
        magnet = scene.CreateObject("magnet");
        auto* pull = magnet->AddComponent<CircleCollider>(1.0f);
        pull->SetTrigger(true);
        e->AddTriggerVolume(*pull);
    });
    size_t inside = 0;
    for (int i = 0; i < 67; ++i) {
        const bool in = i == 0 || i == 17 || i == 40 || i == 41 || i == 66;
        e->Emit(1, in ? Vec2{0.5f, 0} : Vec2{5, 5});
        inside += in;
    }
    size_t reported = 0;
    catcher->onTrigger = [&](ParticleTriggerReport& r) { reported = r.Count(); };
    Steps(1);
    EXPECT_EQ(reported, inside);
}

// The vector lanes and the one-by-one rest of the motion pass do the same arithmetic: alike
// particles stay alike to the last bit, whichever path moved them.
TEST_F(GridTest, ParticlesMovedFourAtATimeMatchTheOnesMovedAlone) {
    for (int n : {1, 3, 4, 5, 8, 11}) {
        SCOPED_TRACE(n);
        ParticleEmitter* e = Emitter("e" + std::to_string(n), {2, 3});
        e->settings.collision = false;
        e->settings.shapeRadius = 0;
        e->settings.startSpeed = {0, 0};  // the direction out of the shape is random
        e->settings.gravity = {0.3f, -1.5f};
        e->settings.drag = 0.4f;
        e->GetTransform().SetRotation(33);
        e->Emit(n);
        Steps(13);
        ASSERT_EQ(e->AliveCount(), static_cast<size_t>(n));
        const Vec2 p0 = e->PositionOf(0), v0 = e->VelocityOf(0);
        EXPECT_NE(p0.y, 3.0f);
        for (int i = 1; i < n; ++i) {
            EXPECT_EQ(e->PositionOf(i).x, p0.x);
            EXPECT_EQ(e->PositionOf(i).y, p0.y);
            EXPECT_EQ(e->VelocityOf(i).x, v0.x);
            EXPECT_EQ(e->VelocityOf(i).y, v0.y);
        }
    }
}

// Particles of many lifetimes in one emitter: each lives exactly its time, whether it sits in a
// block that is passed over whole or not.
TEST_F(GridTest, EachParticleLivesItsOwnLifetime) {
    ParticleEmitter* e = Emitter();
    e->settings.collision = false;
    e->SetMaxParticles(300);
    for (int i = 0; i < 230; ++i) {
        e->settings.startLifetime.min = e->settings.startLifetime.max =
            kStep * static_cast<float>(1 + (i * 37) % 50) - kStep / 2;
        e->Emit(1);
    }
    for (int step = 1; step <= 51; ++step) {
        Steps(1);
        size_t expected = 0;
        for (int i = 0; i < 230; ++i) expected += 1 + (i * 37) % 50 > step;
        ASSERT_EQ(e->AliveCount(), expected) << "after step " << step;
        for (size_t i = 0; i < e->AliveCount(); ++i) {
            ASSERT_LT(e->Particles().age[i], e->Particles().lifetime[i]);
        }
    }
}

}  // namespace
}  // namespace engine::testing
