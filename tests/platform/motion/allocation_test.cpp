// Advancing tweens and routines must not allocate: counts every operator new
// while frames run.

// The replaced operators pair malloc with free; g++ cannot see that once
// they are inlined into the library code of this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "motion_fixture.h"
#include "platform/motion/routine.h"
#include "platform/motion/tween.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine {
namespace {

using AllocationTest = MotionTest;

TEST_F(AllocationTest, FramesOfRunningTweensAndRoutinesAllocateNothing) {
    Object* o = nullptr;
    Tint* tint = nullptr;
    scene.Build([&] {
        o = scene.CreateObject("o");
        tint = o->AddComponent<Tint>();
    });
    float value = 0;
    MoveLocal(*o, {3, 3}, 0.4f).SetLoops(-1, LoopType::Yoyo);
    Move(*o, {1, 1}, 0.3f).SetLoops(-1);
    PunchScale(*o, {0.2f, 0.2f}, 0.5f).SetLoops(-1);
    FadeTo(*tint, 0, 0.2f).SetLoops(-1, LoopType::Yoyo);
    TweenValue(*o, 0, 1, 0.3f, [&](float v) { value = v; }).SetLoops(-1);
    int calls = 0;
    Sequence s = MakeSequence(*o);
    s.Append(ScaleTo(*o, 2, 0.2f))
        .AppendInterval(0.1f)
        .AppendCallback([&] { ++calls; })
        .SetLoops(-1);
    auto body = [&]() -> Routine {
        for (;;) {
            co_await WaitSeconds(0.1f);
            co_await WaitFrames(2);
        }
    };
    RoutineHandle r = StartRoutine(*o, body());
    Frames(2);
    counting = true;
    Frames(120);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(calls, 5);
    r.Stop();
}

}  // namespace
}  // namespace engine
