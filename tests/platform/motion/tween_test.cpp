/*
 * Checks tweens and sequences by stepping a scene at 60 frames per second and reading the
 * transforms, colours and callback counts left behind. A tween is made on a target, configured by
 * chained calls, then advanced by the scene's frames; the returned handle reports whether it plays
 * and can end it early. Sequences take tweens over as parts and place them on one timeline.
 * Expected numbers come from frames over sixty, so changing a duration or a frame count means
 * working the others out again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/core/log.h"
#include "platform/motion/tween.h"

namespace engine {
namespace {

using TweenTest = MotionTest;

constexpr float kNear = 1e-4f;

void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
}

TEST_F(TweenTest, EveryKindEndsExactlyOnItsTargetOnTime) {
    Object* parent = Make("parent");
    parent->GetTransform().SetLocalPosition({10, 0});
    parent->GetTransform().SetLocalScale({2, 2});
    Object* o = Make("o");
    o->SetParent(parent);
    o->GetTransform().SetLocalPosition({1, 1});
    Object* a = Make("a");
    a->GetTransform().SetLocalPosition({3, 4});
    Object* b = Make("b");
    b->GetTransform().SetLocalPosition({3, 4});
    Tint* tint = nullptr;
    scene.Build([&] { tint = Make("t")->AddComponent<Tint>(); });
    Tint* fade = nullptr;
    scene.Build([&] { fade = Make("f")->AddComponent<Tint>(); });
    float value = 0;
    int completions = 0;
    auto done = [&] { ++completions; };

    // The parent sits at x 10 with scale 2, so world (14, 6) is local (2, 3); writing the target
    // straight into the local position would end at world (38, 12).
    Move(*o, {14, 6}, 1).OnComplete(done);  // world: through the scaled parent
    MoveLocalX(*a, -2, 1).OnComplete(done);
    MoveLocalY(*b, 9, 1).OnComplete(done);
    ScaleTo(*b, 4, 1).SetEase(Ease::OutBack).OnComplete(done);
    ColorTo(*tint, Color{0, 1, 0, 0.5f}, 1).OnComplete(done);
    FadeTo(*fade, 0, 1).SetEase(Ease::InOutSine).OnComplete(done);
    TweenValue(*a, 5, 15, 1, [&](float v) { value = v; }).OnComplete(done);

    Frames(59);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 7);
    ExpectVec(o->GetTransform().Position(), {14, 6});
    ExpectVec(a->GetTransform().LocalPosition(), {-2, 4});
    ExpectVec(b->GetTransform().LocalPosition(), {3, 9});
    ExpectVec(b->GetTransform().LocalScale(), {4, 4});
    // Compared without tolerance: the last step must write the target itself, not a sum that comes
    // near it.
    EXPECT_EQ(tint->color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(fade->color, (Color{1, 0.5f, 0.25f, 0}));  // only alpha changes
    EXPECT_EQ(value, 15);
}

TEST_F(TweenTest, LinearHalfwayAndStartTakenWhenTheDelayEnds) {
    Object* o = Make("o");
    MoveLocal(*o, {10, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    o->GetTransform().SetLocalPosition({4, 0});  // moved while the tween waits
    Frames(15 + 30);
    // The 0.5 s delay takes 30 frames, and the start is read only when it is over. Halfway from 4
    // to 10 gives 7; a start taken at creation would give 5.
    ExpectVec(o->GetTransform().LocalPosition(), {7, 0});
    Frames(30);
    ExpectVec(o->GetTransform().LocalPosition(), {10, 0});
}

// The last field says whether the scale must dip below its resting value. In the listed cases that
// takes both vibrato and elasticity above 0; with either at 0 the swing stays on one side.
struct PunchCase {
    int vibrato;
    float elasticity;
    bool swingsBelowStart;
};

class PunchTest : public TweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, ShakesAndComesBackToRest) {
    Object* o = Make("o");
    o->GetTransform().SetLocalScale({1.5f, 1.5f});
    bool completed = false;
    PunchScale(*o, {0.5f, 0.5f}, 0.5f, GetParam().vibrato, GetParam().elasticity).OnComplete([&] {
        completed = true;
    });
    float highest = 1.5f, lowest = 1.5f;
    // Half a second is 30 frames, read one by one because the peak falls inside the run. Rest is
    // 1.5 and the punch 0.5, so the top is 2.0; sampling at frames may miss it slightly, hence the
    // lower limit of 1.9.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        highest = std::max(highest, o->GetTransform().LocalScale().x);
        lowest = std::min(lowest, o->GetTransform().LocalScale().x);
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(o->GetTransform().LocalScale(), (Vec2{1.5f, 1.5f}));
    EXPECT_GT(highest, 1.9f);
    EXPECT_LE(highest, 2.0f + kNear);
    EXPECT_EQ(lowest < 1.5f - 0.01f, GetParam().swingsBelowStart);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PunchTest,
                         ::testing::Values(PunchCase{0, 1, false}, PunchCase{10, 1, true},
                                           PunchCase{10, 0, false}, PunchCase{4, 0.5f, true}));

TEST_F(TweenTest, PunchStoppedAndResetThenPunchedAgainSettlesOnTheReset) {
    Object* o = Make("o");
    Tween first = PunchScale(*o, {0.2f, 0.2f}, 0.2f, 0, 1);
    Frames(3);
    // Killing leaves the scale wherever the third frame put it. The reset must come before the
    // second punch, which returns to the scale it starts from; otherwise it would settle on the
    // half-punched value.
    first.Kill();
    o->GetTransform().SetLocalScale({1, 1});
    PunchScale(*o, {0.2f, 0.2f}, 0.2f, 0, 1);
    Frames(12);
    EXPECT_EQ(o->GetTransform().LocalScale(), (Vec2{1, 1}));
}

TEST(EaseTest, EndsAreFixedAndShapesDiffer) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine,
                   Ease::OutSine, Ease::InOutSine, Ease::OutCubic, Ease::OutBack}) {
        EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-6) << static_cast<int>(e);
    }
    EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(ApplyEase(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
    EXPECT_LT(ApplyEase(Ease::InOutSine, 0.25f), 0.25f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);  // overshoots before settling
}

TEST_F(TweenTest, SequencePlacesAppendJoinIntervalAndCallback) {
    Object* a = Make("a");
    Object* b = Make("b");
    std::vector<std::string> events;
    // Builds a callback that notes its label and the frame it ran in. The label is captured by
    // value because the parameter is gone once this lambda returns; events outlives the callbacks
    // and is captured by reference.
    auto at = [&](std::string what) {
        return [&, what] {
            events.push_back(what + "@" + std::to_string(scene.GetTime().frameCount));
        };
    };
    Sequence s = MakeSequence(*a);
    // The first move runs from 0 to 1 s; the joined one starts with it and ends at 0.5 s. The
    // interval reaches 1.5 s, where the callback sits, and the last move fills 1.5 to 2.5 s. Frame
    // numbers start at 0, so an end at t seconds is noted as 60t - 1: 1.5 s gives 89.
    s.Append(MoveLocalX(*a, 1, 1).SetEase(Ease::Linear).OnComplete(at("a")))
        .Join(MoveLocalY(*b, 1, 0.5f).OnComplete(at("b")))
        .AppendInterval(0.5f)
        .AppendCallback(at("call"))
        .Append(MoveLocalX(*b, 3, 1).SetEase(Ease::Linear).OnComplete(at("b2")))
        .OnComplete(at("seq"));
    Frames(30);
    EXPECT_NEAR(a->GetTransform().LocalPosition().x, 0.5f, kNear);  // a and b run together
    EXPECT_NEAR(b->GetTransform().LocalPosition().y, 1, kNear);
    Frames(90);  // 2 s in: 1 s of the last move is left... half of it done
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, 1.5f, kNear);
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"b@29", "a@59", "call@89", "b2@149", "seq@149"}));
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(TweenTest, SequenceLoopsRestartFromTheFirstPartsStart) {
    Object* o = Make("o");
    int calls = 0, completions = 0;
    Sequence s = MakeSequence(*o);
    s.Append(MoveLocalX(*o, 2, 0.5f).SetEase(Ease::Linear))
        .Append(MoveLocalX(*o, 4, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // 75 frames are 1.25 s and one loop lasts 1 s, so the first part is half done again. From its
    // original start of 0 that gives 1; starting from the 4 where the loop ended would give 3.
    Frames(75);  // a quarter into the second loop
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 1, kNear);
    Frames(105);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 4, kNear);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    Object* o = Make("o");
    int completions = 0;
    Tween plain = MoveLocalX(*o, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(30);
    plain.Kill();
    EXPECT_FALSE(plain.IsPlaying());
    Frames(60);
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 5, kNear);
    EXPECT_EQ(completions, 0);

    Tween completing = MoveLocalX(*o, 20, 1).OnComplete([&] { ++completions; });
    Frames(10);
    // Completing jumps to the target and runs the callback within this call, with no frame needed.
    completing.Kill(true);
    EXPECT_EQ(o->GetTransform().LocalPosition().x, 20);
    EXPECT_EQ(completions, 1);
    completing.Kill(true);  // an ended tween: nothing more
    EXPECT_EQ(completions, 1);

    // A sequence completing at once runs every part and callback it has left.
    Object* p = Make("p");
    std::vector<int> order;
    Sequence s = MakeSequence(*o);
    s.Append(MoveLocalX(*o, 1, 1).OnComplete([&] { order.push_back(1); }))
        .AppendCallback([&] { order.push_back(2); })
        .Append(ScaleTo(*p, 3, 1).OnComplete([&] { order.push_back(3); }))
        .OnComplete([&] { order.push_back(4); });
    // Only five frames in, the first part is still moving. Completing must then run the rest in
    // timeline order, or later parts would not reach their end values.
    Frames(5);
    s.Kill(true);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(p->GetTransform().LocalScale(), (Vec2{3, 3}));
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    Object* a = Make("a");
    Object* b = Make("b");
    int completions = 0;
    auto done = [&] { ++completions; };
    MoveLocalX(*a, 1, 1).OnComplete(done);
    ScaleTo(*a, 2, 1).OnComplete(done);
    Tween other = MoveLocalX(*b, 1, 1).OnComplete(done);
    EXPECT_TRUE(IsTweening(*a));
    KillTweensOf(*a);
    EXPECT_FALSE(IsTweening(*a));
    EXPECT_TRUE(other.IsPlaying());
    ScaleTo(*a, 2, 1).OnComplete(done);
    KillTweensOf(*a, true);
    EXPECT_EQ(a->GetTransform().LocalScale(), (Vec2{2, 2}));
    EXPECT_EQ(completions, 1);
    KillAllTweens(scene);
    EXPECT_FALSE(other.IsPlaying());
    EXPECT_EQ(completions, 1);
}

// For loops, -1 runs without end, and a yoyo's way back counts as a loop of its own: two yoyo
// loops finish at the start, x 0.
struct LoopCase {
    int loops;
    LoopType type;
    int frames;
    float x;  // local x after that many frames
    bool completed;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, LoopsRepeatOrTurnBack) {
    Object* o = Make("o");
    bool completed = false;
    MoveLocalX(*o, 4, 1)
        .SetEase(Ease::Linear)
        .SetLoops(GetParam().loops, GetParam().type)
        .OnComplete([&] { completed = true; });
    Frames(GetParam().frames);
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, GetParam().x, kNear);
    EXPECT_EQ(completed, GetParam().completed);
}

// After 11 full loops the twelfth yoyo pass runs backwards from 4, so 15 frames in it stands at 3.
// A restarting tween a quarter into its loop stands at 1.
INSTANTIATE_TEST_SUITE_P(Loops, LoopTest,
                         ::testing::Values(LoopCase{3, LoopType::Restart, 90, 2, false},
                                           LoopCase{3, LoopType::Restart, 180, 4, true},
                                           LoopCase{2, LoopType::Yoyo, 90, 2, false},
                                           LoopCase{2, LoopType::Yoyo, 120, 0, true},
                                           LoopCase{-1, LoopType::Yoyo, 60 * 11 + 15, 3, false},
                                           LoopCase{-1, LoopType::Restart, 60 * 10 + 15, 1,
                                                    false}));

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    Object* o = Make("o");
    bool gameDone = false, realDone = false, delayedDone = false;
    Tween game = MoveLocalX(*o, 5, 0.5f).OnComplete([&] { gameDone = true; });
    ScaleTo(*o, 2, 0.5f).SetRealTime().OnComplete([&] { realDone = true; });
    DelayedCall(*o, 0.25f, [&] { delayedDone = true; }).SetRealTime();
    scene.SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(realDone);
    EXPECT_TRUE(delayedDone);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(o->GetTransform().LocalPosition().x, 0);
    EXPECT_TRUE(game.IsPlaying());
    // At double speed 15 frames carry 30 frames of game time, exactly the untouched 0.5 s of the
    // move.
    scene.SetTimeScale(2);
    Frames(15);
    EXPECT_TRUE(gameDone);
}

TEST_F(TweenTest, DestroyedTargetTakesItsTweensAlongWithoutCompleting) {
    Object* a = Make("a");
    Object* b = Make("b");
    int completions = 0;
    Tween own = MoveLocalX(*a, 1, 1).OnComplete([&] { ++completions; });
    // A sequence owned by b with a part moving a: the part goes quiet, the
    // sequence keeps its timing.
    bool sequenceDone = false;
    Sequence s = MakeSequence(*b);
    s.Append(ScaleTo(*a, 3, 0.5f).OnComplete([&] { ++completions; }))
        .Append(MoveLocalY(*b, 2, 0.5f))
        .OnComplete([&] { sequenceDone = true; });
    Frames(10);
    scene.Destroy(a);
    EXPECT_FALSE(own.IsPlaying());
    // With the 10 frames before, 70 have run, past the sequence's 60. The part on the destroyed
    // object keeps its half second, so the move on b still follows, but that part's own callback
    // must not fire.
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(sequenceDone);
    EXPECT_NEAR(b->GetTransform().LocalPosition().y, 2, kNear);

    Sequence gone = MakeSequence(*b);
    gone.Append(MoveLocalX(*b, 1, 1));
    scene.Destroy(b);
    EXPECT_FALSE(gone.IsPlaying());
    Frames(2);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    Object* o = Make("o");
    Sequence s = MakeSequence(*o);
    int after = 0;
    Tween chained;
    // The first callback runs at time 0 and ends the sequence while that sequence is being
    // advanced. It uses the handle by reference, so s has to stay alive as long as the callbacks
    // can run.
    s.AppendCallback([&] { s.Kill(); })
        .AppendCallback([&] { ++after; })  // same moment, but the sequence is gone
        .Append(MoveLocalX(*o, 1, 1));
    // Six frames complete this move. Starting a hundred tweens from its callback makes the storage
    // grow during the update, so nothing there may keep a reference into it across the call.
    MoveLocalY(*o, 1, 0.1f).OnComplete([&] {
        chained = MoveLocalY(*o, 5, 0.1f);                // starts with the next frame
        for (int i = 0; i < 100; ++i) ScaleTo(*o, 1, 1);  // slots_ grows meanwhile
    });
    Frames(6);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(after, 0);
    EXPECT_NEAR(o->GetTransform().LocalPosition().y, 1, kNear);
    EXPECT_TRUE(chained.IsPlaying());
    Frames(6);
    EXPECT_NEAR(o->GetTransform().LocalPosition().y, 5, kNear);
}

TEST_F(TweenTest, PartsCannotJoinTwoSequencesOrAStartedOne) {
    Object* o = Make("o");
    Tween move = MoveLocalX(*o, 1, 1);
    Sequence first = MakeSequence(*o);
    Sequence second = MakeSequence(*o);
    first.Append(move);
    second.Append(move);  // ignored: it already belongs to the first
    move.Kill();          // ignored: a part ends with its sequence
    EXPECT_TRUE(move.IsPlaying());
    Frames(1);
    Log::Capture(true);
    first.Append(ScaleTo(*o, 2, 2));  // refused: first has started; the scale plays on its own
    EXPECT_NE(Log::Captured().find("has started"), std::string::npos);
    Log::Capture(false);
    Frames(60);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 1, kNear);
    EXPECT_LT(o->GetTransform().LocalScale().x, 2);
}

// Shrinks a child as it goes, as game code does in its last callback; the
// child has already ended by then (children go first).
class ShrinksChildOnDestroy : public Component {
public:
    Object* child = nullptr;
    Tween made;

protected:
    void OnDestroy() override { made = ScaleTo(*child, 0, 1); }
};

TEST_F(TweenTest, AnObjectAlreadyEndedGetsNoNewTweens) {
    Object* parent = nullptr;
    scene.Build([&] {
        parent = scene.CreateObject("parent");
        parent->AddComponent<ShrinksChildOnDestroy>()->child = scene.CreateObject("child", parent);
    });
    auto* c = parent->GetComponent<ShrinksChildOnDestroy>();
    scene.Destroy(parent);  // freed at once: a tween would now point at freed memory
    // Gives a tween wrongly accepted during the destruction a chance to run against the freed
    // child.
    Frames(3);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    (void)c;
}

TEST_F(TweenTest, CompletingAllLeavesTweensStartedByTheCallbacksPlaying) {
    Object* o = Make("o");
    Tween next;
    MoveLocalX(*o, 1, 1).OnComplete([&] { next = MoveLocalX(*o, 5, 1); });
    // The callback starts a tween in the middle of the completing pass. Were that one completed
    // too, x would be 5, and a callback that always starts another would keep the pass from
    // ending.
    KillAllTweens(scene, true);
    EXPECT_EQ(o->GetTransform().LocalPosition().x, 1);
    EXPECT_TRUE(next.IsPlaying());
}

TEST_F(TweenTest, FailingCallbacksAreLoggedAndEverythingElseGoesOn) {
    Object* o = Make("o");
    int after = 0;
    Log::Capture(true);
    // Exceptions come from three places: a completion callback, a value setter and a sequence
    // callback at time 0. Both runtime_error and out_of_range must be caught, and the sequence has
    // to go on to its callback at 0.05 s, three frames in.
    MoveLocalX(*o, 1, 0.1f).OnComplete([] { throw std::runtime_error("no such relic"); });
    TweenValue(*o, 0, 1, 0.1f, [](float) { throw std::out_of_range("row 9"); });
    Sequence s = MakeSequence(*o);
    s.AppendCallback([] { throw std::runtime_error("empty pool"); })
        .AppendInterval(0.05f)
        .AppendCallback([&] { ++after; });
    Frames(10);
    const std::string log = Log::Captured();
    Log::Capture(false);
    EXPECT_NE(log.find("no such relic"), std::string::npos);
    EXPECT_NE(log.find("row 9"), std::string::npos);
    EXPECT_NE(log.find("empty pool"), std::string::npos);
    EXPECT_EQ(after, 1);
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 1, kNear);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(TweenTest, EndlessLoopsFarShorterThanAFrameDoNotStallIt) {
    Object* o = Make("o");
    // A frame of 1/60 s holds over 160,000 loops of this length, so running them one by one would
    // stall the frame. The test asks for some calls, not for a number.
    MoveLocalX(*o, 1, 1e-7f).SetLoops(-1, LoopType::Yoyo);
    Sequence s = MakeSequence(*o);
    int calls = 0;
    s.Append(ScaleTo(*o, 2, 1e-7f)).AppendCallback([&] { ++calls; }).SetLoops(-1);
    Frames(3);
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(s.IsPlaying());
}

}  // namespace
}  // namespace engine
