#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

struct ForceCase {
    float mass;
    Vec2 force;
    Vec2 colliderSize;
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// The shot of the game is an ordinary force: one step later the velocity has
// changed by force / mass x step, whatever the collider's area.
TEST_P(ForceModeTest, OneStepChangesVelocityByForceOverMassTimesStep) {
    const ForceCase& c = GetParam();
    world.SetGravity({0, 0});
    Rigidbody* body = nullptr;
    scene.Build([&] {
        Object* o = scene.CreateObject("body");
        body = o->AddComponent<Rigidbody>();
        body->SetMass(c.mass);
        o->AddComponent<BoxCollider>(c.colliderSize);
    });
    body->AddForce(c.force);
    Steps(1);
    Vec2 expected = c.force / c.mass * kStep;
    EXPECT_NEAR(body->Velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, expected.y, 1e-4f);
    // The force is spent: the next step keeps the velocity.
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, expected.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceModeTest,
                         ::testing::Values(ForceCase{1, {500, 0}, {1, 1}},
                                           ForceCase{2.5f, {-30, 120}, {0.3f, 0.6f}},
                                           ForceCase{0.2f, {0, -7}, {4, 4}}));

TEST_F(PhysicsTest, ForceGivenBeforeTheObjectWakesIsNotLost) {
    world.SetGravity({0, 0});
    Object* o = scene.CreateObject("late");
    o->SetActive(false);
    auto* body = o->AddComponent<Rigidbody>();
    o->AddComponent<CircleCollider>();
    body->AddForce({100, 0});
    o->SetActive(true);
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, 100 * kStep, 1e-4f);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnce) {
    world.SetGravity({0, 0});
    Object* o = Ball("b", {0, 0});
    auto* body = o->GetComponent<Rigidbody>();
    body->SetMass(4);
    body->AddImpulse({8, 0});
    EXPECT_NEAR(body->Velocity().x, 2, 1e-5f);
}

TEST_F(PhysicsTest, BodyWritesBackAndFollowsTeleports) {
    world.SetGravity({0, 0});
    Object* o = Ball("b", {1, 2});
    auto* body = o->GetComponent<Rigidbody>();
    body->SetVelocity({5, 0});
    Steps(10);
    EXPECT_NEAR(o->GetTransform().Position().x, 1 + 5 * 10 * kStep, 1e-3f);
    // The game puts the object back; the body jumps there and keeps its speed.
    o->GetTransform().SetPosition({0, 0});
    Steps(1);
    EXPECT_NEAR(o->GetTransform().Position().x, 5 * kStep, 1e-3f);
    EXPECT_NEAR(body->Velocity().x, 5, 1e-4f);
}

TEST_F(PhysicsTest, GravityScaleAndDragShapeTheFall) {
    Object* normal = Ball("normal", {0, 10});
    Object* floating = Ball("floating", {5, 10});
    Object* dragged = Ball("dragged", {10, 10});
    floating->GetComponent<Rigidbody>()->SetGravityScale(0);
    dragged->GetComponent<Rigidbody>()->SetLinearDrag(5);
    Steps(25);
    EXPECT_NEAR(normal->GetComponent<Rigidbody>()->Velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(floating->GetTransform().Position().y, 10);
    float draggedSpeed = -dragged->GetComponent<Rigidbody>()->Velocity().y;
    EXPECT_GT(draggedSpeed, 0.5f);
    EXPECT_LT(draggedSpeed, 9.81f * 0.5f * 0.5f);
}

TEST_F(PhysicsTest, ZeroFixedStepDoesNotMoveBodies) {
    Object* o = Ball("b", {0, 3});
    scene.SetFixedDeltaTime(0);
    Steps(5);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 3);
}

TEST_F(PhysicsTest, DeactivatedObjectStopsAndResumesAndDestroyedOneLeaves) {
    Object* o = Ball("b", {0, 5});
    Steps(5);
    float y = o->GetTransform().Position().y;
    o->SetActive(false);
    EXPECT_TRUE(world.Colliders().empty());
    Steps(10);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().y, y);
    // Parked and moved by the game, then taken out again from the new place.
    o->GetTransform().SetPosition({3, 8});
    o->SetActive(true);
    Steps(1);
    EXPECT_NEAR(o->GetTransform().Position().x, 3, 1e-4f);
    EXPECT_LT(o->GetTransform().Position().y, 8);
    scene.Destroy(o);
    EXPECT_TRUE(world.Colliders().empty());
    Steps(2);
}

TEST_F(PhysicsTest, KinematicAndStaticBodiesIgnoreGravity) {
    Object* k = Ball("k", {0, 1});
    Object* s = Ball("s", {2, 1});
    k->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
    k->GetComponent<Rigidbody>()->SetVelocity({0, 2});
    s->GetComponent<Rigidbody>()->SetType(BodyType::Static);
    Steps(10);
    EXPECT_NEAR(k->GetTransform().Position().y, 1 + 2 * 10 * kStep, 1e-3f);
    EXPECT_FLOAT_EQ(s->GetTransform().Position().y, 1);
}

// A fast body marked as a bullet does not tunnel through a thin wall.
TEST_F(PhysicsTest, BulletDoesNotPassThinWall) {
    world.SetGravity({0, 0});
    scene.Build([&] {
        Object* wall = scene.CreateObject("wall");
        wall->GetTransform().SetPosition({5, 0});
        wall->AddComponent<BoxCollider>(Vec2{0.05f, 10});
    });
    Object* o = Ball("bullet", {0, 0}, 0.05f);
    auto* body = o->GetComponent<Rigidbody>();
    body->SetBullet(true);
    body->SetVelocity({400, 0});
    Steps(5);
    EXPECT_LT(o->GetTransform().Position().x, 5);
}

// A collider without a body (a sweeping bar, a sinking glue pad) is moved by
// its transform alone and meets bodies where it is now.
TEST_F(PhysicsTest, FixedColliderFollowsItsTransform) {
    Object* pad = Ground({2, 0.2f}, {10, 0});
    Object* ball = Ball("ball", {0, 1});
    pad->GetTransform().SetPosition({0, 0});
    Steps(60);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.35f, 0.02f);
}

// A wide trigger off to one side must not pull the centre of mass off the box,
// which would tip it over once it lands.
TEST_F(PhysicsTest, TriggersWeighNothing) {
    Ground();
    Object* o = nullptr;
    scene.Build([&] {
        o = scene.CreateObject("character");
        o->GetTransform().SetPosition({0, 0.6f});
        o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>(Vec2{1, 1});
        o->AddComponent<CircleCollider>(1.5f, Vec2{3, 0})->SetTrigger(true);
    });
    Steps(100);
    EXPECT_NEAR(o->GetTransform().Rotation(), 0, 0.1f);
    EXPECT_NEAR(o->GetTransform().Position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine::testing
