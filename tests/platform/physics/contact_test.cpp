#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, RestingContactIsReportedOnceWithPointOnTheSurface) {
    Object* ground = Ground();
    auto* groundEar = ground->AddComponent<Listener>();
    Object* ball = Ball("ball", {0, 1});
    auto* ballEar = ball->AddComponent<Listener>();
    Steps(100);  // falls, touches, comes to rest and stays
    ASSERT_EQ(ballEar->Contacts(), 1);
    ASSERT_EQ(groundEar->Contacts(), 1);
    const Heard& h = ballEar->heard[0];
    EXPECT_EQ(h.other, "ground");
    EXPECT_GE(h.pointCount, 1);
    EXPECT_NEAR(h.point.y, 0, 0.05f);
    EXPECT_NEAR(h.point.x, 0, 0.05f);
    // Normals point away from the receiver, toward what it touched.
    EXPECT_LT(h.normal.y, -0.9f);
    EXPECT_GT(groundEar->heard[0].normal.y, 0.9f);
    EXPECT_EQ(groundEar->heard[0].other, "ball");
}

TEST_F(PhysicsTest, NewTouchAfterLeavingIsReportedAgain) {
    Ground();
    Object* ball = Ball("ball", {0, 1});
    ball->GetComponent<CircleCollider>()->SetMaterial(std::make_shared<PhysicsMaterial>(0.4f, 1));
    auto* ear = ball->AddComponent<Listener>();
    Steps(150);  // a bouncing ball touches the ground at every bounce
    EXPECT_GE(ear->Contacts(), 3);
}

// The character's box sits on a child; its controller on the body's object hears.
TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Ground();
    Object *root = nullptr, *box = nullptr;
    scene.Build([&] {
        root = scene.CreateObject("character");
        root->GetTransform().SetPosition({0, 1});
        root->AddComponent<Rigidbody>();
        box = scene.CreateObject("col", root);
        box->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    });
    auto* rootEar = root->AddComponent<Listener>();
    auto* boxEar = box->AddComponent<Listener>();
    Steps(60);
    EXPECT_EQ(rootEar->Contacts(), 1);
    EXPECT_EQ(boxEar->Contacts(), 1);
    EXPECT_EQ(rootEar->heard[0].self, "col");
    // The child box rests on the ground, so the body stopped half its height above it.
    EXPECT_NEAR(root->GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, OtherObjectOfAContactIsTheBodysObject) {
    Object* ground = Ground();
    auto* ear = ground->AddComponent<Listener>();
    scene.Build([&] {
        Object* root = scene.CreateObject("character");
        root->GetTransform().SetPosition({0, 1});
        root->AddComponent<Rigidbody>();
        scene.CreateObject("col", root)->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    });
    Steps(60);
    ASSERT_EQ(ear->Contacts(), 1);
    EXPECT_EQ(ear->heard[0].other, "character");
}

TEST_F(PhysicsTest, TriggerReportsEntryOnceAndBlocksNothing) {
    Object* area = Ground({4, 1}, {0, 2});
    area->GetComponent<BoxCollider>()->SetTrigger(true);
    area->SetTag("EnemyKiller");
    auto* areaEar = area->AddComponent<Listener>();
    Object* ball = Ball("ball", {0, 4});
    auto* ballEar = ball->AddComponent<Listener>();
    Steps(60);
    EXPECT_LT(ball->GetTransform().Position().y, 1);  // fell through
    ASSERT_EQ(ballEar->Triggers(), 1);
    EXPECT_EQ(ballEar->Contacts(), 0);
    EXPECT_EQ(ballEar->heard[0].pointCount, 0);
    EXPECT_EQ(ballEar->heard[0].otherTag, "EnemyKiller");
    EXPECT_EQ(areaEar->Triggers(), 1);
}

}  // namespace
}  // namespace engine::testing
