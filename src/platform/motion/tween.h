#pragma once
// Tweens: values of an object driven over time, advanced after the frame
// steps in game time (or real time when asked). Each tween is owned by an
// object and killed, without completing, when that object is destroyed; it
// keeps playing while the object is inactive, so game code that reuses an
// object stops its tweens itself.
//
//   engine::MoveLocal(*object, {0, -4}, 5).SetEase(engine::Ease::OutQuad);
//   engine::PunchScale(*icon, {0.1f, 0.1f}, 0.2f, 0, 1);
//   engine::Sequence s = engine::MakeSequence(*text);
//   s.Append(engine::MoveY(*text, y + 0.1f, 1)).Join(engine::FadeTo(*text, *label, 0, 1))
//    .AppendCallback([=] { text->SetActive(false); });

#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/motion/color_target.h"
#include "platform/motion/ease.h"

namespace engine {

class Component;
class Object;
class Scene;
class TweenSystem;

enum class LoopType { Restart, Yoyo };

// Names one tween; every call is safe, and does nothing, once it has ended.
// Tweens asked of an object that is being destroyed are never made.
class Tween {
public:
    Tween() = default;

    // Default out-quad; sequences always run linearly.
    Tween& SetEase(Ease ease);
    // Seconds before it starts; its start values are taken when it starts.
    Tween& SetDelay(float seconds);
    // count -1 loops forever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Follows real time, not slowed or paused by the time scale.
    Tween& SetRealTime(bool real = true);
    Tween& OnComplete(std::function<void()> callback);

    bool IsPlaying() const;
    // Ends it now; with complete, it first jumps to its end value and runs its
    // completion callbacks (a sequence runs all its remaining parts). A tween
    // inside a sequence ends with its sequence and cannot be killed alone.
    void Kill(bool complete = false);

protected:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    TweenSystem* system_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks. A tween put in a sequence is played by
// it and no longer on its own; parts cannot be added once it has started.
class Sequence : public Tween {
public:
    Sequence() = default;
    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the start of the last appended part, playing alongside it.
    Sequence& Join(Tween tween);
    // At a fixed time from the start of the sequence.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class TweenSystem;
    using Tween::Tween;
};

// Moves of the local position (relative to the parent) and world position.
Tween MoveLocal(Object& object, Vec2 to, float seconds);
Tween MoveLocalX(Object& object, float x, float seconds);
Tween MoveLocalY(Object& object, float y, float seconds);
Tween Move(Object& object, Vec2 worldTo, float seconds);
Tween MoveX(Object& object, float worldX, float seconds);
Tween MoveY(Object& object, float worldY, float seconds);
Tween ScaleTo(Object& object, Vec2 to, float seconds);
Tween ScaleTo(Object& object, float uniform, float seconds);
// Shakes the local scale by punch and settles back on the start value.
// vibrato: swings per second after the first push (0 for one push out and
// back); elasticity 0..1: how far each swing goes back past the start value.
Tween PunchScale(Object& object, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
// Colour and alpha of a target that lives as long as its owner object.
Tween ColorTo(Object& owner, ColorTarget& target, Color to, float seconds);
Tween FadeTo(Object& owner, ColorTarget& target, float alpha, float seconds);
// A float from one value to another, handed to setter each frame.
Tween TweenValue(Object& owner, float from, float to, float seconds,
                 std::function<void(float)> setter);
// Runs callback after seconds (a tween with nothing to move).
Tween DelayedCall(Object& owner, float seconds, std::function<void()> callback);
Sequence MakeSequence(Object& owner);

// Component owners stand for their object.
template <class T>
Tween ColorTo(T& component, Color to, float seconds) requires std::is_base_of_v<Component, T> &&
    std::is_base_of_v<ColorTarget, T> {
    return ColorTo(component.GetObject(), component, to, seconds);
}
template <class T>
Tween FadeTo(T& component, float alpha, float seconds) requires std::is_base_of_v<Component, T> &&
    std::is_base_of_v<ColorTarget, T> {
    return FadeTo(component.GetObject(), component, alpha, seconds);
}

// True while the object owns a tween that plays on its own (not inside a sequence).
bool IsTweening(const Object& object);
// Every tween the object owns (sequences with their parts).
void KillTweensOf(Object& object, bool complete = false);
void KillAllTweens(Scene& scene, bool complete = false);

}  // namespace engine
