/*
 * Checks how routines suspend, resume and end inside a scene. A test starts a coroutine on an
 * object or component, steps whole frames and looks at what the body recorded: frame numbers show
 * when a wait ended, and a guard living in the coroutine frame shows when that frame was
 * destroyed. Routines write into the test's locals by reference, so they must finish or be stopped
 * before those locals go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/core/log.h"
#include "platform/motion/routine.h"

namespace engine {
namespace {

class Host : public Component {};

// Notes the frame of each step; its destructor tells when the frame is gone.
struct Trail {
    std::vector<int64_t> frames;
    bool destroyed = false;
};
struct MarksDestroyed {
    Trail* trail;
    ~MarksDestroyed() { trail->destroyed = true; }
};

// Keeps references to scene and trail, so both must outlive the coroutine frame. It notes a frame
// number before each wait and one after the last: two steps give three entries. Lambdas passed as
// wait cannot capture, being plain function pointers.
Routine Steps(Scene& scene, Trail& trail, RoutineAwaiter (*wait)(), int steps) {
    // Destroyed with the coroutine frame, whether the body finishes or a suspended routine is cut
    // off.
    MarksDestroyed guard{&trail};
    for (int i = 0; i < steps; ++i) {
        trail.frames.push_back(scene.GetTime().frameCount);
        co_await wait();
    }
    trail.frames.push_back(scene.GetTime().frameCount);
}

using RoutineTest = MotionTest;

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenEachWaitEndsOnTime) {
    Object* o = Make("o");
    Trail seconds, real, frames;
    StartRoutine(*o, Steps(
                         scene, seconds, [] { return WaitSeconds(0.5f); }, 2));
    StartRoutine(*o, Steps(
                         scene, real, [] { return WaitRealSeconds(0.25f); }, 2));
    StartRoutine(*o, Steps(
                         scene, frames, [] { return WaitFrames(3); }, 2));
    EXPECT_EQ(seconds.frames, std::vector<int64_t>{0});  // before any frame ran
    Frames(70);
    // 0.5 s of game time is over in the 30th frame (index 29).
    EXPECT_EQ(seconds.frames, (std::vector<int64_t>{0, 29, 59}));
    // A quarter of a second is 15 frames, ending at index 14 and then 29. A wait in frames goes by
    // frame number instead: begun at 0, it ends at 3, the fourth frame run.
    EXPECT_EQ(real.frames, (std::vector<int64_t>{0, 14, 29}));
    EXPECT_EQ(frames.frames, (std::vector<int64_t>{0, 3, 6}));
    EXPECT_TRUE(seconds.destroyed && real.destroyed && frames.destroyed);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroRealOnesDoNot) {
    Object* o = Make("o");
    Trail game, real;
    StartRoutine(*o, Steps(
                         scene, game, [] { return WaitSeconds(0.1f); }, 1));
    StartRoutine(*o, Steps(
                         scene, real, [] { return WaitRealSeconds(0.1f); }, 1));
    scene.SetTimeScale(0);
    // A full real second passes, yet no game time. The six frames afterwards supply exactly the
    // 0.1 s the first routine still lacks.
    Frames(60);
    EXPECT_EQ(game.frames.size(), 1u);
    EXPECT_EQ(real.frames.size(), 2u);
    scene.SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(game.frames.size(), 2u);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameFromTheNext) {
    Object* o = Make("o");
    int checks = 0;
    bool open = false;
    bool passed = false;
    // The captures belong to this closure, not to the coroutine frame, so the closure is kept in a
    // named local that outlives the routine. A lambda called as a temporary would leave them
    // dangling at the first resume.
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        passed = true;
    };
    StartRoutine(*o, body());
    EXPECT_EQ(checks, 0);
    Frames(3);
    EXPECT_EQ(checks, 3);
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

// An unusable length still suspends, and for exactly one frame: resuming at once would let a loop
// of such waits spin without ever yielding.
TEST_F(RoutineTest, NonsenseWaitsLastOneFrame) {
    Object* o = Make("o");
    int steps = 0;
    auto body = [&]() -> Routine {
        co_await WaitSeconds(std::nanf(""));
        ++steps;
        co_await WaitRealSeconds(-3);
        ++steps;
        co_await WaitFrames(-2);
        ++steps;
    };
    StartRoutine(*o, body());
    Frames(1);
    EXPECT_EQ(steps, 1);
    Frames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, HandleStopsItAndStaysSafeAfterwards) {
    Object* o = Make("o");
    Trail trail;
    RoutineHandle h = StartRoutine(*o, Steps(
                                           scene, trail, [] { return WaitFrames(1); }, 100));
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(trail.destroyed);
    const size_t steps = trail.frames.size();
    Frames(5);
    EXPECT_EQ(trail.frames.size(), steps);
    h.Stop();  // again: nothing happens
    // A new routine in the freed slot is not stopped through the old handle.
    Trail next;
    RoutineHandle h2 = StartRoutine(*o, Steps(
                                            scene, next, [] { return WaitFrames(1); }, 100));
    h.Stop();
    EXPECT_TRUE(h2.IsRunning());
    h2.Stop();  // before next goes out of scope
}

struct OwnerCase {
    const char* name;
    bool ownedByComponent;
    void (*end)(Scene&, Object&, Host&);
};

class RoutineOwnerTest : public RoutineTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(RoutineOwnerTest, StoppedForGoodWhenTheOwnerGoesMidWait) {
    Object* o = nullptr;
    Host* host = nullptr;
    scene.Build([&] {
        o = scene.CreateObject("o");
        host = o->AddComponent<Host>();
    });
    Trail trail;
    auto routine = Steps(
        scene, trail, [] { return WaitSeconds(0.2f); }, 5);
    if (GetParam().ownedByComponent) {
        StartRoutine(*host, std::move(routine));
    } else {
        StartRoutine(*o, std::move(routine));
    }
    // Three frames are 0.05 s, so the first 0.2 s wait is still pending with one entry noted. The
    // 60 frames below would cover all five waits, so a routine that went on regardless would show
    // extra entries.
    Frames(3);
    GetParam().end(scene, *o, *host);
    EXPECT_TRUE(trail.destroyed);
    Frames(60);
    EXPECT_EQ(trail.frames.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineOwnerTest,
    ::testing::Values(
        OwnerCase{"ObjectDestroyed", false, [](Scene& s, Object& o, Host&) { s.Destroy(&o); }},
        OwnerCase{"ObjectDeactivated", false, [](Scene&, Object& o, Host&) { o.SetActive(false); }},
        OwnerCase{"ComponentObjectDestroyed", true,
                  [](Scene& s, Object& o, Host&) { s.Destroy(&o); }},
        OwnerCase{"ComponentDisabled", true, [](Scene&, Object&, Host& h) { h.SetEnabled(false); }},
        OwnerCase{"ParentDeactivated", true,
                  [](Scene& s, Object& o, Host&) {
                      Object* parent = s.CreateObject("parent");
                      // The object joins while the parent is still active, so it is the ancestor's
                      // deactivation, not a change to the object itself, that must end the
                      // routine.
                      o.SetParent(parent);
                      parent->SetActive(false);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RoutineThatDestroysItsOwnOwnerEndsCleanly) {
    Object* o = Make("o");
    Trail trail;
    auto body = [&]() -> Routine {
        MarksDestroyed guard{&trail};
        co_await WaitFrames(1);
        scene.Destroy(o);  // stops this routine while it runs
        // A coroutine frame cannot be destroyed while its body is running, so the body still
        // executes up to the next wait and the frame goes once it suspends there.
        trail.frames.push_back(1);
        co_await WaitFrames(1);
        trail.frames.push_back(2);  // never reached
    };
    StartRoutine(*o, body());
    Frames(5);
    EXPECT_EQ(trail.frames, std::vector<int64_t>{1});
    EXPECT_TRUE(trail.destroyed);
}

TEST_F(RoutineTest, InactiveOwnerRefusesAndFailuresAreLogged) {
    Object* o = Make("o");
    o->SetActive(false);
    Trail trail;
    Log::Capture(true);
    RoutineHandle h = StartRoutine(*o, Steps(
                                           scene, trail, [] { return WaitFrames(1); }, 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(trail.frames.empty());  // its body never ran

    o->SetActive(true);
    auto failing = [&]() -> Routine {
        co_await WaitFrames(1);
        throw std::runtime_error("no such wave");
    };
    StartRoutine(*o, failing());
    Frames(2);
    EXPECT_NE(Log::Captured().find("not active"), std::string::npos);
    EXPECT_NE(Log::Captured().find("no such wave"), std::string::npos);
    Log::Capture(false);
}

TEST_F(RoutineTest, SceneEndDestroysWaitingRoutines) {
    Trail trail;
    {
        Content c{"/nonexistent"};
        FixedClock k;
        // A scene of its own, since the fixture's outlives the test body. It is destroyed before
        // the content and clock it was built on, and trail outlives them all for the guard's last
        // write.
        auto s = std::make_unique<Scene>(c, k);
        Object* o = s->CreateObject("o");
        StartRoutine(*o, Steps(
                             *s, trail, [] { return WaitSeconds(10); }, 1));
        s->Frame(kFrame);
    }
    EXPECT_TRUE(trail.destroyed);
}

}  // namespace
}  // namespace engine
