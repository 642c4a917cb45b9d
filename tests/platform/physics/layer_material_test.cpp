#include <gtest/gtest.h>

#include <memory>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

struct LayerCase {
    int ballLayer;
    int groundLayer;
    int ignoredA;
    int ignoredB;
    bool passesThrough;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, IgnoredLayerPairsDoNotTouch) {
    const LayerCase& c = GetParam();
    world.IgnoreLayerCollision(c.ignoredA, c.ignoredB);
    Object* ground = Ground();
    ground->SetLayer(c.groundLayer);
    Object* ball = Ball("ball", {0, 1});
    ball->SetLayer(c.ballLayer);
    auto* ear = ball->AddComponent<Listener>();
    Steps(50);
    EXPECT_EQ(ball->GetTransform().Position().y < -1, c.passesThrough);
    EXPECT_EQ(ear->Contacts(), c.passesThrough ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrixTest,
                         ::testing::Values(LayerCase{9, 0, 9, 0, true},      // ignored
                                           LayerCase{9, 0, 0, 9, true},      // either order
                                           LayerCase{13, 0, 9, 0, false},    // other pair
                                           LayerCase{31, 30, 31, 30, true},  // top bits
                                           LayerCase{5, 5, 5, 5, true},      // a layer with itself
                                           LayerCase{5, 6, 5, 5, false}));

TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndRejectsBadLayers) {
    world.IgnoreLayerCollision(3, 17);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(17, 3));
    EXPECT_EQ(world.CollisionMask(3) & (1u << 17), 0u);
    world.IgnoreLayerCollision(3, 17, false);
    EXPECT_FALSE(world.GetIgnoreLayerCollision(3, 17));
    world.IgnoreLayerCollision(-1, 40);  // logged and ignored
    EXPECT_EQ(world.CollisionMask(0), ~0u);
}

// A layer change made at run time, and a matrix change while touching, count
// from the next step on.
TEST_F(PhysicsTest, LayerChangesAtRunTimeAreFollowed) {
    world.IgnoreLayerCollision(9, 0);
    Ground();
    Object* ball = Ball("ball", {0, 0.3f});
    Steps(20);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f);
    ball->SetLayer(9);
    Steps(20);
    EXPECT_LT(ball->GetTransform().Position().y, 0);
}

TEST_F(PhysicsTest, MatrixChangeWhileRestingDropsTheTouch) {
    Ground();
    Object* ball = Ball("ball", {0, 0.3f});
    ball->SetLayer(9);
    Steps(20);
    world.IgnoreLayerCollision(9, 0);
    Steps(20);
    EXPECT_LT(ball->GetTransform().Position().y, 0);
}

// Boxes already sliding on the floor: the shared material's friction drops to
// zero and both keep their speed, while a box with its own material stops.
TEST_F(PhysicsTest, FrictionChangeReachesEveryColliderSharingTheMaterial) {
    auto shared = std::make_shared<PhysicsMaterial>(0.8f);
    Object* floor = Ground({100, 1});
    floor->GetComponent<BoxCollider>()->SetMaterial(std::make_shared<PhysicsMaterial>(1.0f));
    Rigidbody* bodies[3] = {};
    for (int i = 0; i < 3; ++i) {
        scene.Build([&] {
            Object* o = scene.CreateObject("box" + std::to_string(i));
            o->GetTransform().SetPosition({i * 3.0f, 0.25f});
            bodies[i] = o->AddComponent<Rigidbody>();
            bodies[i]->SetFreezeRotation(true);
            auto* box = o->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
            box->SetMaterial(i < 2 ? shared : std::make_shared<PhysicsMaterial>(0.8f));
        });
    }
    Steps(5);  // settled on the floor, touching
    for (Rigidbody* b : bodies) b->SetVelocity({4, 0});
    shared->SetFriction(0);
    Steps(25);
    EXPECT_NEAR(bodies[0]->Velocity().x, 4, 0.05f);
    EXPECT_NEAR(bodies[1]->Velocity().x, 4, 0.05f);
    EXPECT_LT(bodies[2]->Velocity().x, 0.5f);
    // And back: the shared pair slows down again.
    shared->SetFriction(0.8f);
    Steps(50);
    EXPECT_LT(bodies[0]->Velocity().x, 0.5f);
    EXPECT_LT(bodies[1]->Velocity().x, 0.5f);
}

TEST_F(PhysicsTest, BoxSizeAndObjectScaleChangeTheShapeWithoutANewTouch) {
    Object* ground = Ground({1, 1});
    Object* ball = Ball("ball", {0, 0.3f});
    auto* ear = ball->AddComponent<Listener>();
    Steps(20);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f);
    // Growing keeps the touch going: no second report, the ball rides up.
    ground->GetTransform().SetLocalScale({1, 2});
    Steps(20);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.75f, 0.05f);
    EXPECT_EQ(ear->Contacts(), 1);
    ground->GetComponent<BoxCollider>()->SetSize({0.1f, 0.1f});
    ball->GetTransform().SetPosition({0.5f, 0.75f});
    Steps(30);
    EXPECT_LT(ball->GetTransform().Position().y, -1);
}

}  // namespace
}  // namespace engine::testing
