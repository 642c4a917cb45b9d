/*
 * Changes the world from inside contact handlers, while reports of the same step may still be
 * waiting. Balls fall onto a fixed ground, and a Listener's handler destroys, parks, disables,
 * launches, spawns or throws. The tests then check both sides: that the change took effect, and
 * that the remaining listeners heard what they should and no more.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/log.h"

#include "physics_fixture.h"

namespace engine::testing {
namespace {

// Fails the test if it hears anything once its object is gone or parked.
class Victim : public Component {
public:
    int heard = 0;
    void OnContactBegin(const Contact&) override {
        EXPECT_FALSE(GetObject().IsDestroyed());
        EXPECT_TRUE(GetObject().ActiveInHierarchy());
        ++heard;
    }
};

enum class Action { Destroy, Deactivate };

class HandlerActionTest : public PhysicsTest, public ::testing::WithParamInterface<Action> {};

// Several bodies land on the killer in the same step; each report's handler
// removes the other object while the rest of the queue is still to come.
TEST_P(HandlerActionTest, RemovingTheOtherObjectInAHandlerIsSafe) {
    Object* killer = Ground();
    auto* ear = killer->AddComponent<Listener>();
    ear->onContact = [&](const Contact& c) {
        if (GetParam() == Action::Destroy) {
            scene.Destroy(c.otherObject);
        } else {
            c.otherObject->SetActive(false);
        }
    };
    std::vector<Object*> balls;
    for (int i = 0; i < 6; ++i) {
        // Equal heights make the balls land together. The centres are 0.6 apart, wider than a
        // ball, so they touch the ground but not each other.
        balls.push_back(Ball("ball" + std::to_string(i), {i * 0.6f - 1.5f, 0.5f}));
        balls.back()->AddComponent<Victim>();
    }
    Steps(40);
    EXPECT_EQ(ear->Contacts(), 6);
    EXPECT_EQ(world.Colliders().size(), 1u);
    // Only the parked balls may be read here; after Destroy the pointers in balls no longer lead
    // to objects of the scene.
    if (GetParam() == Action::Deactivate) {
        // Parked bodies stay where they were taken out of play.
        for (Object* b : balls) EXPECT_GT(b->GetTransform().Position().y, 0.1f);
    } else {
        EXPECT_EQ(scene.ObjectCount(), 1u);
    }
    Steps(10);
}

INSTANTIATE_TEST_SUITE_P(Actions, HandlerActionTest,
                         ::testing::Values(Action::Destroy, Action::Deactivate));

TEST_F(PhysicsTest, DisablingAColliderInAHandlerLetsBodiesThrough) {
    Object* glass = Ground({4, 0.2f}, {0, 2});
    auto* ear = glass->AddComponent<Listener>();
    // c.collider is the receiver's own collider, here the glass. The ball must still get its
    // report of this touch, although the glass may be disabled by then.
    ear->onContact = [&](const Contact& c) { c.collider->SetEnabled(false); };
    Ground();
    Object* ball = Ball("ball", {0, 3});
    auto* ballEar = ball->AddComponent<Listener>();
    Steps(80);
    EXPECT_EQ(ear->Contacts(), 1);
    EXPECT_LT(ball->GetTransform().Position().y, 1);
    ASSERT_EQ(ballEar->Contacts(), 2);
    EXPECT_NEAR(ballEar->heard[0].point.y, 2.1f, 0.05f);  // the glass top
    EXPECT_NEAR(ballEar->heard[1].point.y, 0, 0.05f);     // the floor below the glass
}

TEST_F(PhysicsTest, SettingVelocityAndMakingBodiesInAHandlerTakeEffect) {
    Object* spring = Ground();
    auto* ear = spring->AddComponent<Listener>();
    ear->onContact = [&](const Contact& c) {
        c.otherRigidbody->SetVelocity({0, 10});
        // The name check keeps a spawned ball from spawning another when it lands in turn.
        if (c.otherObject->Name() == "ball") Ball("spawned", {3, 1});
    };
    Object* ball = Ball("ball", {0, 1});
    float highest = 0;
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        highest = std::max(highest, ball->GetTransform().Position().y);
    }
    // Launched at 10, the ball rises about 10 * 10 / (2 * 9.81) = 5.1, while its own drop started
    // at 1. Passing 4 therefore needs the velocity set in the handler.
    EXPECT_GT(highest, 4);
    EXPECT_NE(scene.Find("spawned"), nullptr);
    // The ball's flight up and back takes about 2 seconds, longer than the 80 steps of 0.02 cover,
    // so the second contact comes from the spawned ball landing.
    EXPECT_GE(ear->Contacts(), 2);
}

TEST_F(PhysicsTest, FailingHandlerIsLoggedAndTheOthersStillHear) {
    Ground();
    Object* ball = Ball("ball", {0, 0.5f});
    auto* failing = ball->AddComponent<Listener>();
    failing->onContact = [](const Contact&) { throw std::runtime_error("broken handler"); };
    // Sits on the same object as the throwing listener, so its single contact shows that the
    // exception ended one handler and not the delivery.
    auto* after = ball->AddComponent<Listener>();
    Log::Capture(true);
    Steps(30);
    std::string log = Log::Captured();
    Log::Capture(false);
    EXPECT_EQ(after->Contacts(), 1);
    EXPECT_NE(log.find("OnContactBegin of a component on 'ball' failed: broken handler"),
              std::string::npos);
}

}  // namespace
}  // namespace engine::testing
