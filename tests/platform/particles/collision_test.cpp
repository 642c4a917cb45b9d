#include <gtest/gtest.h>

#include "particle_fixture.h"

namespace engine::testing {
namespace {

TEST_F(ParticleTest, HitsAreReportedOncePerObjectWithTheirCountAndTheParticlesDie) {
    ParticleEmitter* e = Emitter();
    auto* catcher = e->GetObject().AddComponent<Catcher>();
    Object* a = Box("a", {0, 0});
    Object* b = Box("b", {5, 0});
    // Two colliders of one object still make one report for it.
    scene.Build([&] { b->AddComponent<BoxCollider>(Vec2{1, 1}, Vec2{0.2f, 0}); });
    Box("elsewhere", {10, 0});
    e->Emit(4, {0, 0});
    e->Emit(7, {5, 0});
    e->Emit(3, {20, 0});  // touches nothing
    Steps(1);
    ASSERT_EQ(catcher->hits.size(), 2u);
    EXPECT_EQ(catcher->HitsOn("a"), 4);
    EXPECT_EQ(catcher->HitsOn("b"), 7);
    EXPECT_EQ(e->AliveCount(), 3u);
    Steps(3);
    EXPECT_EQ(catcher->hits.size(), 2u);  // the dead do not hit again
    (void)a;
}

TEST_F(ParticleTest, OnlyLiveSolidCollidersOnMaskedLayersAreHit) {
    ParticleEmitter* e = Emitter();
    auto* catcher = e->GetObject().AddComponent<Catcher>();
    e->settings.collisionMask = (1u << 9) | (1u << 13);
    Box("character", {0, 0}, {1, 1}, 9);
    Box("other layer", {3, 0}, {1, 1}, 4);
    Object* magnet = Box("magnet", {6, 0}, {1, 1}, 9);
    magnet->GetComponent<BoxCollider>()->SetTrigger(true);
    Object* off = Box("switched off", {9, 0}, {1, 1}, 13);
    off->GetComponent<BoxCollider>()->SetEnabled(false);
    Object* parked = Box("parked", {12, 0}, {1, 1}, 13);
    parked->SetActive(false);
    for (float x : {0.0f, 3.0f, 6.0f, 9.0f, 12.0f}) e->Emit(2, {x, 0});
    Steps(2);
    ASSERT_EQ(catcher->hits.size(), 1u);
    EXPECT_EQ(catcher->HitsOn("character"), 2);
    EXPECT_EQ(e->AliveCount(), 8u);
}

TEST_F(ParticleTest, RotatedBoxesAndCirclesAreHitByTheirTrueShape) {
    ParticleEmitter* e = Emitter();
    e->settings.shapeRadius = 0;
    auto* catcher = e->GetObject().AddComponent<Catcher>();
    Object* diamond = Box("diamond", {0, 0}, {2, 2});
    diamond->GetTransform().SetRotation(45);
    scene.Build([&] {
        Object* ball = scene.CreateObject("ball");
        ball->GetTransform().SetPosition({10, 0});
        ball->AddComponent<CircleCollider>(1.0f);
    });
    e->settings.startSize = {0, 0};
    e->Emit(1, {1.3f, 0});      // inside the diamond's corner (reach 1.41)
    e->Emit(1, {0.9f, 0.9f});   // inside the square's bounds but outside the diamond
    e->Emit(1, {10.6f, 0.6f});  // inside the circle
    e->Emit(1, {10.8f, 0.8f});  // inside its bounds, outside the circle
    Steps(1);
    EXPECT_EQ(catcher->HitsOn("diamond"), 1);
    EXPECT_EQ(catcher->HitsOn("ball"), 1);
    EXPECT_EQ(e->AliveCount(), 2u);
}

// A bomb blast handler kills what it hits; a second emitter hitting the same
// object in the same step must not kill it twice.
TEST_F(ParticleTest, ObjectRemovedByAnEarlierHandlerIsNotReportedAgain) {
    ParticleEmitter* first = Emitter("first");
    ParticleEmitter* second = Emitter("second");
    Object* enemy = Box("enemy", {0, 0});
    int deaths = 0;
    for (ParticleEmitter* e : {first, second}) {
        auto* catcher = e->GetObject().AddComponent<Catcher>();
        catcher->onHit = [&](const ParticleHitReport& r) {
            ++deaths;
            r.other->SetActive(false);
            r.emitter->Emit(5);  // handlers may emit while reports go out
        };
        e->Emit(3, {0, 0});
    }
    Steps(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(enemy->ActiveInHierarchy());
    EXPECT_EQ(first->AliveCount() + second->AliveCount(), 5u);
}

TEST_F(ParticleTest, HandlerDestroyingTheHitObjectAndItsOwnEmitterIsSafe) {
    ParticleEmitter* e = Emitter();
    Box("a", {0, 0});
    Box("b", {3, 0});
    auto* catcher = e->GetObject().AddComponent<Catcher>();
    catcher->onHit = [&](const ParticleHitReport& r) {
        scene.Destroy(r.other);
        scene.Destroy(&r.emitter->GetObject());
    };
    e->Emit(2, {0, 0});
    e->Emit(2, {3, 0});
    Steps(1);
    EXPECT_EQ(scene.ObjectCount(), 1u);  // the first report ended the emitter
    Steps(2);
    EXPECT_TRUE(scene.GetSystem<ParticleWorld>().Emitters().empty());
}

}  // namespace
}  // namespace engine::testing
