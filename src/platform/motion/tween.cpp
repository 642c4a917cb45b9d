/*
 * Offers tweens as free functions and chainable handles, while the scene's TweenSystem holds the
 * work. A factory function gets the system, creates a tween with a kind, an owner and a length,
 * then sets its goal in a second call. The handle methods forward to the system and return the
 * handle itself. Functions that make tweens create the system on first use; those that query or
 * kill only look it up.
 */
#include "platform/motion/tween.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_system.h"

namespace engine {
namespace {

using Kind = TweenSystem::Kind;
constexpr uint8_t kBoth = TweenSystem::kAxisX | TweenSystem::kAxisY;

// The first call in a scene makes the system, which also fixes its place in the order in which
// systems are called.
TweenSystem& SystemOf(Object& object) {
    return object.GetScene().GetSystem<TweenSystem>();
}

Tween Make(Kind kind, Object& object, float seconds, Vec2 to, uint8_t axes) {
    TweenSystem& system = SystemOf(object);
    Tween t = system.Create(kind, object, seconds);
    system.SetTo(t, to, axes);
    return t;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    // A handle without a system skips the setting and still returns itself, so a chain of calls
    // needs no check in between. The other setters do the same.
    if (system_) system_->SetEase(*this, ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (system_) system_->SetDelay(*this, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (system_) system_->SetLoops(*this, count, type);
    return *this;
}

Tween& Tween::SetRealTime(bool real) {
    if (system_) system_->SetRealTime(*this, real);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (system_) system_->SetOnComplete(*this, std::move(callback));
    return *this;
}

bool Tween::IsPlaying() const {
    return system_ && system_->IsPlaying(*this);
}

void Tween::Kill(bool complete) {
    if (system_) system_->Kill(*this, complete);
}

Sequence& Sequence::Append(Tween tween) {
    // Append, Join and Insert share one call and differ in the place they name; only Insert has a
    // time of its own to pass, the others give 0.
    if (system_) system_->Add(*this, tween, TweenSystem::Place::End, 0);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (system_) system_->Add(*this, tween, TweenSystem::Place::WithLast, 0);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (system_) system_->Add(*this, tween, TweenSystem::Place::At, atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (system_) system_->AddInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (system_) system_->AddCallback(*this, std::move(callback));
    return *this;
}

Tween MoveLocal(Object& object, Vec2 to, float seconds) {
    return Make(Kind::LocalMove, object, seconds, to, kBoth);
}

Tween MoveLocalX(Object& object, float x, float seconds) {
    // The 0 for y is a filler, as the mask names X alone.
    return Make(Kind::LocalMove, object, seconds, {x, 0}, TweenSystem::kAxisX);
}

Tween MoveLocalY(Object& object, float y, float seconds) {
    return Make(Kind::LocalMove, object, seconds, {0, y}, TweenSystem::kAxisY);
}

Tween Move(Object& object, Vec2 worldTo, float seconds) {
    return Make(Kind::WorldMove, object, seconds, worldTo, kBoth);
}

Tween MoveX(Object& object, float worldX, float seconds) {
    return Make(Kind::WorldMove, object, seconds, {worldX, 0}, TweenSystem::kAxisX);
}

Tween MoveY(Object& object, float worldY, float seconds) {
    return Make(Kind::WorldMove, object, seconds, {0, worldY}, TweenSystem::kAxisY);
}

Tween ScaleTo(Object& object, Vec2 to, float seconds) {
    return Make(Kind::Scale, object, seconds, to, kBoth);
}

Tween ScaleTo(Object& object, float uniform, float seconds) {
    return ScaleTo(object, Vec2{uniform, uniform}, seconds);
}

Tween PunchScale(Object& object, Vec2 punch, float seconds, int vibrato, float elasticity) {
    TweenSystem& system = SystemOf(object);
    Tween t = system.Create(Kind::Punch, object, seconds);
    // A punch has a strength and a swing instead of a goal, so it cannot go through Make.
    system.SetPunch(t, punch, vibrato, elasticity);
    return t;
}

Tween ColorTo(Object& owner, ColorTarget& target, Color to, float seconds) {
    TweenSystem& system = SystemOf(owner);
    Tween t = system.Create(Kind::Color, owner, seconds);
    // The target goes in by address, so no copy is made here; the tween is created under owner,
    // which need not be the object that holds the target.
    system.SetColor(t, &target, to);
    return t;
}

Tween FadeTo(Object& owner, ColorTarget& target, float alpha, float seconds) {
    TweenSystem& system = SystemOf(owner);
    Tween t = system.Create(Kind::Fade, owner, seconds);
    // Only alpha is given by the caller. The zeros fill the colour parts, and Kind::Fade tells
    // this from a ColorTo towards black.
    system.SetColor(t, &target, {0, 0, 0, alpha});
    return t;
}

Tween TweenValue(Object& owner, float from, float to, float seconds,
                 std::function<void(float)> setter) {
    TweenSystem& system = SystemOf(owner);
    Tween t = system.Create(Kind::Value, owner, seconds);
    system.SetValue(t, from, to, std::move(setter));
    return t;
}

Tween DelayedCall(Object& owner, float seconds, std::function<void()> callback) {
    TweenSystem& system = SystemOf(owner);
    // The wait is the tween's own length, not a SetDelay, and the callback goes through the same
    // setter as OnComplete. The returned tween can be used to kill the call before it is due.
    Tween t = system.Create(Kind::Inert, owner, seconds);
    system.SetOnComplete(t, std::move(callback));
    return t;
}

Sequence MakeSequence(Object& owner) {
    return SystemOf(owner).CreateSequence(owner);
}

bool IsTweening(const Object& object) {
    // Without a system no tween was made in this scene, so the answer is false and asking does not
    // create one.
    const TweenSystem* system = object.GetScene().FindSystem<TweenSystem>();
    return system && system->IsTweening(object);
}

void KillTweensOf(Object& object, bool complete) {
    if (TweenSystem* system = object.GetScene().FindSystem<TweenSystem>())
        system->KillOwnedBy(object, complete);
}

void KillAllTweens(Scene& scene, bool complete) {
    if (TweenSystem* system = scene.FindSystem<TweenSystem>()) system->KillAll(complete);
}

}  // namespace engine
