/*
 * Changes values of objects over time, keeping each tween in a slot named by index and generation.
 * Setup calls fill a slot; AfterFrameStep then passes tweens that play on their own to Advance,
 * which waits out the delay, reads start values through Capture, writes through Apply and ends in
 * Finish. A sequence drives its parts through GoToSequence and GoTo from a time on its own
 * timeline, and Rewind resets them between loops. Callbacks and setters may make or kill tweens,
 * so a slot reference held across such a call must be looked up and checked again.
 */
#include "platform/motion/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/motion/slot_list.h"

namespace engine {
namespace {

// Time is a sum of float frame steps: a 1 s tween at 60 frames per second
// must end on the 60th frame even when the sum falls a hair short.
constexpr float kSlack = 1e-5f;
// Limits the loop ends Advance handles for one tween in one step. Each loop end of a sequence
// plays and rewinds its parts, so tiny loops in a long frame would otherwise add up.
constexpr int kMaxLoopsPerFrame = 64;

// A punch as a run of swings that shrink towards the start value: out by the
// full punch, back past the start by elasticity, out again smaller, ... and
// home. Each swing takes the same time and turns smoothly.
float PunchOffset(float progress, int vibrato, float elasticity, float seconds) {
    // Two swings are the least: out and home. With vibrato 10 over 0.2 s there are 4, with peaks
    // at 1, -2/3 of elasticity, 1/3 and 0.
    const int swings = 2 + std::max(0, static_cast<int>(static_cast<float>(vibrato) * seconds));
    auto peak = [&](int i) -> float {
        if (i < 0 || i >= swings - 1) return 0;
        const float amplitude = static_cast<float>(swings - 1 - i) / static_cast<float>(swings - 1);
        return i % 2 == 0 ? amplitude : -elasticity * amplitude;
    };
    const float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(swings);
    const int i = std::min(static_cast<int>(x), swings - 1);
    // Each swing runs from the previous peak to its own, and the peak before the first is 0, so
    // the offset starts and ends on the start value.
    const float a = peak(i - 1), b = peak(i);
    return a + (b - a) * ApplyEase(Ease::InOutSine, x - static_cast<float>(i));
}

// A failing callback or setter abandons itself; the tweens and the frame go on.
template <class Call>
void Guarded(const Call& call) {
    try {
        call();
    } catch (...) {
        Log::Error("a tween callback failed: " + CurrentFailure());
    }
}

}  // namespace

// A handle whose slot was freed or reused fails the generation check and gives null, which is what
// turns calls on ended tweens into no-ops.
TweenSystem::Slot* TweenSystem::Get(const Tween& t) {
    return t.system_ == this && Valid(t.index_, t.generation_) ? &slots_[t.index_] : nullptr;
}

const TweenSystem::Slot* TweenSystem::Get(const Tween& t) const {
    return t.system_ == this && Valid(t.index_, t.generation_) ? &slots_[t.index_] : nullptr;
}

Tween TweenSystem::Create(Kind kind, Object& owner, float seconds) {
    // It would outlive its owner: the scene has already told us it is gone.
    if (owner.IsDestroyed()) return {};
    const uint32_t index = TakeSlot(slots_, free_);
    Slot& s = slots_[index];
    s = Slot{};
    // The counter is shared by all slots, so a reused slot gets a new number and handles to its
    // former tween stop matching.
    s.generation = ++generationCounter_;
    s.alive = true;
    s.kind = kind;
    s.owner = &owner;
    // Negative, infinite and NaN lengths become 0, which Advance and GoTo treat as ending at once.
    s.duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    s.birth = pass_;
    ++ownedCount_[&owner];
    return Tween(this, index, s.generation);
}

void TweenSystem::SetTo(const Tween& t, Vec2 to, uint8_t axes) {
    if (Slot* s = Get(t)) {
        s->to[0] = to.x;
        s->to[1] = to.y;
        s->axes = axes;
    }
}

void TweenSystem::SetColor(const Tween& t, ColorTarget* target, Color to) {
    if (Slot* s = Get(t)) {
        s->color = target;
        s->to[0] = to.r;
        s->to[1] = to.g;
        s->to[2] = to.b;
        s->to[3] = to.a;
    }
}

void TweenSystem::SetValue(const Tween& t, float from, float to,
                           std::function<void(float)> setter) {
    if (Slot* s = Get(t)) {
        s->from[0] = from;
        s->to[0] = to;
        s->setter = std::move(setter);
    }
}

void TweenSystem::SetPunch(const Tween& t, Vec2 punch, int vibrato, float elasticity) {
    if (Slot* s = Get(t)) {
        s->to[0] = punch.x;
        s->to[1] = punch.y;
        s->vibrato = std::max(0, vibrato);
        s->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
        // PunchOffset eases each swing itself and Apply does not read the ease of a punch; SetEase
        // leaves punches alone for the same reason.
        s->ease = Ease::Linear;
    }
}

Sequence TweenSystem::CreateSequence(Object& owner) {
    Tween t = Create(Kind::Sequence, owner, 0);
    slots_[t.index_].ease = Ease::Linear;
    return Sequence(this, t.index_, t.generation_);
}

void TweenSystem::SetEase(const Tween& t, Ease ease) {
    Slot* s = Get(t);
    if (s && s->kind != Kind::Sequence && s->kind != Kind::Punch) s->ease = ease;
}

void TweenSystem::SetDelay(const Tween& t, float seconds) {
    // The delay is kept twice: Advance counts delayLeft down for a tween on its own, while Span
    // and GoTo need the full delay to place a part on a timeline.
    if (Slot* s = Get(t); s && !s->started) {
        s->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
        s->delayLeft = s->delay;
    }
}

void TweenSystem::SetLoops(const Tween& t, int count, LoopType type) {
    if (Slot* s = Get(t)) {
        // Any negative count means forever and 0 becomes 1, so a tween plays at least once.
        s->loops = count < 0 ? -1 : std::max(1, count);
        // A sequence always starts its loops again from the beginning.
        s->loopType = s->kind == Kind::Sequence ? LoopType::Restart : type;
    }
}

void TweenSystem::SetRealTime(const Tween& t, bool real) {
    if (Slot* s = Get(t)) s->realTime = real;
}

void TweenSystem::SetOnComplete(const Tween& t, std::function<void()> callback) {
    if (Slot* s = Get(t)) s->onComplete = std::move(callback);
}

// A part that reached its end inside a sequence keeps its slot but reports false here, until
// Rewind clears finished for the next loop.
bool TweenSystem::IsPlaying(const Tween& t) const {
    const Slot* s = Get(t);
    return s && !s->finished;
}

void TweenSystem::Kill(const Tween& t, bool complete) {
    Slot* s = Get(t);
    if (!s || s->nested) return;  // a part lives and dies with its sequence
    if (complete) {
        Finish(t.index_);
    } else {
        Free(t.index_);
    }
}

// The time a part takes up in a sequence: a delay of 0.5 s and 3 loops of 2 s give 6.5 s. An
// endless part counts as one loop, as it does in GoTo.
float TweenSystem::Span(const Slot& s) const {
    return s.delay + s.duration * static_cast<float>(std::max(1, s.loops));
}

void TweenSystem::Add(const Sequence& seq, const Tween& part, Place place, float at) {
    Slot* s = Get(seq);
    Slot* p = Get(part);
    if (!s || !p || s == p || s->kind != Kind::Sequence) return;
    if (s->sealed || s->nested || p->nested || p->started) {
        Log::Error(s->sealed   ? "a part was not added: the sequence has started"
                   : s->nested ? "a part was not added: the sequence is inside another one"
                   : p->nested ? "a part was not added: it is in a sequence already"
                               : "a part was not added: it has started on its own");
        return;
    }
    // From here on AfterFrameStep skips the tween and only its sequence moves it. Its span is read
    // once, so a delay or loop count set on it later does not lengthen the sequence.
    p->nested = true;
    const float span = Span(*p);
    float start = s->duration;
    // Append 1 s, then 2 s: the second starts at 1 and the sequence lasts 3 s. Joining 3 s also
    // starts at 1 and stretches it to 4 s, where the next append begins. A part placed by At
    // leaves lastStart alone, so a later join ignores it.
    if (place == Place::WithLast) start = s->lastStart;
    if (place == Place::At) start = std::isfinite(at) ? std::max(0.0f, at) : 0.0f;
    if (place == Place::End) s->lastStart = start;
    s->duration = std::max(s->duration, start + span);
    s->parts.push_back(Part{start, part.index_, {}, false});
}

void TweenSystem::AddInterval(const Sequence& seq, float seconds) {
    Slot* s = Get(seq);
    if (!s || !std::isfinite(seconds)) return;
    if (s->sealed || s->nested) {
        Log::Error("an interval was not added: the sequence has started or is inside another one");
        return;
    }
    // The interval counts as the last appended part, so a tween joined after it plays during the
    // pause.
    s->lastStart = s->duration;
    s->duration += std::max(0.0f, seconds);
}

void TweenSystem::AddCallback(const Sequence& seq, std::function<void()> callback) {
    Slot* s = Get(seq);
    if (!s) return;
    if (s->sealed || s->nested) {
        Log::Error("a callback was not added: the sequence has started or is inside another one");
        return;
    }
    // A callback takes no time and does not move lastStart, so a later join still lines up with
    // the part before the callback.
    s->parts.push_back(Part{s->duration, kNone, std::move(callback), false});
}

bool TweenSystem::IsTweening(const Object& owner) const {
    // A cheap way out for objects without tweens. The count includes nested parts, so a hit still
    // needs the scan below.
    if (!ownedCount_.contains(&owner)) return false;
    for (const Slot& s : slots_) {
        if (s.alive && !s.nested && s.owner == &owner) return true;
    }
    return false;
}

void TweenSystem::KillOwnedBy(const Object& owner, bool complete) {
    if (ownedCount_.contains(&owner)) KillWhere(complete, &owner);
}

void TweenSystem::KillAll(bool complete) {
    KillWhere(complete, nullptr);
}

void TweenSystem::KillWhere(bool complete, const Object* owner) {
    if (!complete) {
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            const Slot& s = slots_[i];
            if (s.alive && !s.nested && (!owner || s.owner == owner)) Free(i);
        }
        return;
    }
    // Completion callbacks may start new tweens, even in the slots freed here:
    // only the tweens playing when the kill began are completed.
    std::vector<std::pair<uint32_t, uint32_t>> playing;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.alive && !s.nested && (!owner || s.owner == owner))
            playing.emplace_back(i, s.generation);
    }
    for (auto [index, generation] : playing) {
        // An earlier callback may have killed this tween or put it in a sequence, so both are
        // checked again just before it is finished.
        if (Valid(index, generation) && !slots_[index].nested) Finish(index);
    }
}

void TweenSystem::ObjectDestroyed(Object& object) {
    if (!ownedCount_.contains(&object)) return;
    // Stops as soon as the object's count is gone instead of walking the remaining slots.
    for (uint32_t i = 0; i < slots_.size() && ownedCount_.contains(&object); ++i) {
        Slot& s = slots_[i];
        if (!s.alive || s.owner != &object) continue;
        if (!s.nested) {
            Free(i);
            continue;
        }
        // A part of a sequence owned elsewhere: the sequence keeps its timing,
        // the part no longer touches anything.
        s.kind = Kind::Inert;
        // The duration stays, so the sequence still waits for this part. If the part is itself a
        // sequence, its own parts stop playing but are still freed along with it.
        s.setter = nullptr;
        s.onComplete = nullptr;
        s.color = nullptr;
        if (auto it = ownedCount_.find(&object); it != ownedCount_.end() && --it->second == 0) {
            ownedCount_.erase(it);
        }
        // When the sequence later frees this part, the null owner matches no entry in ownedCount_,
        // so the part is not counted down twice.
        s.owner = nullptr;
    }
}

// Ends a tween without completing it, and takes a sequence's parts with it. Parts are released
// only this way, because the kill functions pass over nested tweens.
void TweenSystem::Free(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.alive) return;
    // Cleared first, so handles to this tween are stale before any captured state is destroyed,
    // and a second Free of the slot returns early.
    s.alive = false;
    if (auto it = ownedCount_.find(s.owner); it != ownedCount_.end() && --it->second == 0) {
        ownedCount_.erase(it);
    }
    s.owner = nullptr;
    s.color = nullptr;
    // Captured state is released last: its destructors may make new tweens.
    std::vector<Part> parts = std::move(s.parts);
    std::function<void(float)> setter = std::move(s.setter);
    std::function<void()> onComplete = std::move(s.onComplete);
    s.parts.clear();
    free_.push_back(index);
    for (const Part& part : parts) {
        if (part.tween != kNone) Free(part.tween);
    }
}

// Runs when a tween starts, not when it is made, so an appended move sets off from wherever the
// part before it left the object. Value tweens keep the start given to SetValue.
void TweenSystem::Capture(Slot& s) {
    s.started = true;
    if (s.kind == Kind::Sequence) s.sealed = true;
    Vec2 v;
    switch (s.kind) {
        case Kind::LocalMove:
            v = s.owner->GetTransform().LocalPosition();
            break;
        case Kind::WorldMove:
            v = s.owner->GetTransform().Position();
            break;
        case Kind::Scale:
        case Kind::Punch:
            v = s.owner->GetTransform().LocalScale();
            break;
        case Kind::Color:
        case Kind::Fade: {
            Color c = s.color->GetColor();
            s.from[0] = c.r;
            s.from[1] = c.g;
            s.from[2] = c.b;
            s.from[3] = c.a;
            return;
        }
        default:
            return;
    }
    s.from[0] = v.x;
    s.from[1] = v.y;
}

void TweenSystem::Apply(Slot& s, float progress) {
    if (s.kind == Kind::Punch) {
        const float k = PunchOffset(progress, s.vibrato, s.elasticity, s.duration);
        s.owner->GetTransform().SetLocalScale({s.from[0] + s.to[0] * k, s.from[1] + s.to[1] * k});
        return;
    }
    const float e = ApplyEase(s.ease, progress);
    auto at = [&](int k) { return s.from[k] + (s.to[k] - s.from[k]) * e; };
    switch (s.kind) {
        case Kind::LocalMove:
        case Kind::WorldMove: {
            Transform& tr = s.owner->GetTransform();
            const bool local = s.kind == Kind::LocalMove;
            // With a single axis driven, the current position is read so the other axis keeps its
            // value; one tween on x and another on y can then run together.
            Vec2 p = s.axes == (kAxisX | kAxisY) ? Vec2{}
                     : local                     ? tr.LocalPosition()
                                                 : tr.Position();
            if (s.axes & kAxisX) p.x = at(0);
            if (s.axes & kAxisY) p.y = at(1);
            if (local) {
                tr.SetLocalPosition(p);
            } else {
                tr.SetPosition(p);
            }
            break;
        }
        case Kind::Scale:
            s.owner->GetTransform().SetLocalScale({at(0), at(1)});
            break;
        case Kind::Color:
            s.color->SetColor({at(0), at(1), at(2), at(3)});
            break;
        case Kind::Fade: {
            // The colour is read afresh on each step and only alpha is replaced, so red, green and
            // blue can be changed by others during a fade.
            Color c = s.color->GetColor();
            c.a = at(3);
            s.color->SetColor(c);
            break;
        }
        case Kind::Value:
            if (s.setter) Guarded([&] { s.setter(at(0)); });
            break;
        default:
            break;
    }
}

// Works from an absolute time instead of a frame step, so a part needs no clock of its own. Before
// the delay has passed nothing is captured or written.
bool TweenSystem::GoTo(uint32_t index, float seconds) {
    if (seconds + kSlack < slots_[index].delay) return false;
    if (!slots_[index].started) Capture(slots_[index]);
    // Taken after Capture: a colour getter may have made tweens and moved slots_.
    Slot& c = slots_[index];
    const float local = std::max(0.0f, seconds - c.delay);
    if (c.kind == Kind::Sequence) {
        // A sequence inside a sequence plays once.
        GoToSequence(index, std::min(local, slots_[index].duration));
        return Valid(index, slots_[index].generation) && local + kSlack >= slots_[index].duration;
    }
    const int loops = std::max(1, c.loops);
    const float total = c.duration * static_cast<float>(loops);
    // Nothing is written, but the end is still reported so that the sequence can mark the part
    // finished.
    if (c.kind == Kind::Inert) return local + kSlack >= total;
    if (c.duration <= 0 || local + kSlack >= total) {
        // A yoyo with an even number of loops ends on its start value: of 2 loops, the last runs
        // backwards and stops at 0.
        const bool backwards = c.loopType == LoopType::Yoyo && (loops - 1) % 2 == 1;
        Apply(c, backwards ? 0.0f : 1.0f);
        return true;
    }
    // With a 0.5 s delay and yoyo loops of 2 s, second 3 gives local 2.5, loop 1 and t 0.25; the
    // odd loop runs backwards, so 0.75 is applied.
    const int loop = static_cast<int>(local / c.duration);
    const float t = (local - static_cast<float>(loop) * c.duration) / c.duration;
    Apply(c, c.loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - t : t);
    return false;
}

// Brings the parts that are due to the given time, in the order they were added. Finished parts
// are applied again at their end value, so where two parts drive the same value, the one added
// later wins.
void TweenSystem::GoToSequence(uint32_t index, float seconds) {
    const uint32_t generation = slots_[index].generation;
    for (size_t k = 0; Valid(index, generation) && k < slots_[index].parts.size(); ++k) {
        Part& part = slots_[index].parts[k];
        if (seconds + kSlack < part.start) continue;
        if (part.tween == kNone) {
            if (part.done) continue;
            // Set before the call, so the callback runs once per loop even if it leads back into
            // this sequence.
            part.done = true;
            // Moved out while it runs: it may kill this very sequence.
            std::function<void()> callback = std::move(part.callback);
            if (callback) Guarded(callback);
            // Put back because a looping sequence needs it again after Rewind, unless the callback
            // ended the sequence.
            if (Valid(index, generation)) slots_[index].parts[k].callback = std::move(callback);
            continue;
        }
        const uint32_t child = part.tween;
        const bool ended = GoTo(child, seconds - part.start);
        // A part that is already finished had its completion callback run in this loop; the flag
        // keeps it from running again each frame.
        if (!Valid(index, generation) || !ended || slots_[child].finished) continue;
        slots_[child].finished = true;
        std::function<void()> callback = std::move(slots_[child].onComplete);
        if (callback) Guarded(callback);
        if (Valid(index, generation)) slots_[child].onComplete = std::move(callback);
    }
}

// Returns the parts to their start values for the next loop. The started flag stays set, so later
// loops replay from the values captured in the first one instead of capturing again.
void TweenSystem::Rewind(uint32_t index) {
    // Last part first, so the first part's start value is what remains.
    // Indexed afresh each time: a setter may make tweens and move slots_.
    for (size_t k = slots_[index].parts.size(); k-- > 0;) {
        Part& part = slots_[index].parts[k];
        part.done = false;
        if (part.tween == kNone) continue;
        const uint32_t child = part.tween;
        Slot& c = slots_[child];
        c.finished = false;
        // A part that has not started has no captured start value, so applying 0 would write wrong
        // numbers to the object.
        if (!c.started || c.kind == Kind::Inert) continue;
        if (c.kind == Kind::Sequence) {
            Rewind(child);
        } else {
            Apply(c, 0);
        }
    }
}

void TweenSystem::Finish(uint32_t index) {
    const uint32_t generation = slots_[index].generation;
    // A tween completed before its first step still needs its start values: a punch settles on
    // them and a backwards yoyo loop ends on them.
    if (!slots_[index].started) Capture(slots_[index]);
    Slot& s = slots_[index];
    if (s.kind == Kind::Sequence) {
        GoToSequence(index, s.duration);
        if (!Valid(index, generation)) return;
    } else if (s.kind != Kind::Inert) {
        // An endless yoyo has no last loop, so the direction of the loop now playing decides: with
        // an odd loopsDone it lands on the start value.
        const bool backwards = s.loopType == LoopType::Yoyo &&
                               (s.loops < 0 ? s.loopsDone % 2 == 1 : (s.loops - 1) % 2 == 1);
        Apply(s, backwards ? 0.0f : 1.0f);
    }
    // Taken out before Free clears the slot and run after it, so inside the callback this tween
    // has already ended and its slot may be reused.
    std::function<void()> callback = std::move(slots_[index].onComplete);
    Free(index);
    if (callback) Guarded(callback);
}

void TweenSystem::Advance(uint32_t index, float dt) {
    Slot* s = &slots_[index];
    if (s->delayLeft > 0) {
        s->delayLeft -= dt;
        if (s->delayLeft > kSlack) return;
        // Time left over from the delay goes into the tween: with 0.01 s of delay left and a 0.016
        // s frame, it starts 0.006 s in.
        dt = std::max(0.0f, -s->delayLeft);
        s->delayLeft = 0;
    }
    if (!s->started) {
        Capture(*s);
        s = &slots_[index];
    }
    s->elapsed += dt;
    // Handled apart because the loop below could not use up any time with a zero duration and the
    // division after it would fail.
    if (s->duration <= 0) {
        if (s->loops >= 0) Finish(index);
        return;
    }
    const uint32_t generation = s->generation;
    int wraps = 0;
    while (s->elapsed + kSlack >= s->duration) {
        if (++wraps > kMaxLoopsPerFrame) {
            // Loops far shorter than a frame: skip ahead instead of spinning.
            s->elapsed = std::fmod(s->elapsed, s->duration);
            break;
        }
        // loopsDone counts the loops before the current one, so with 3 loops the tween finishes
        // when it is 2 and the third has run out.
        if (s->loops >= 0 && s->loopsDone + 1 >= s->loops) {
            Finish(index);
            return;
        }
        if (s->kind == Kind::Sequence) {
            // Plays the loop to its very end first, so callbacks and end values that fall between
            // the last frame and the wrap are not skipped.
            GoToSequence(index, s->duration);
            if (!Valid(index, generation)) return;
            Rewind(index);
            s = &slots_[index];
        }
        ++s->loopsDone;
        // The excess carries over to keep loops in time: 1.01 s into a 1 s loop leaves 0.01 s. The
        // floor at 0 covers a wrap that kSlack allowed slightly early.
        s->elapsed = std::max(0.0f, s->elapsed - s->duration);
    }
    const float t = s->elapsed / s->duration;
    if (s->kind == Kind::Sequence) {
        GoToSequence(index, s->elapsed);
    } else {
        Apply(*s, s->loopType == LoopType::Yoyo && s->loopsDone % 2 == 1 ? 1 - t : t);
    }
}

void TweenSystem::AfterFrameStep() {
    ++pass_;
    if (PlayingCount() == 0) return;
    const Time& time = scene_.GetTime();
    const float game = time.deltaTime;
    const float real = time.unscaledDeltaTime;
    // Tweens made during this pass start with the next frame.
    const uint32_t count = static_cast<uint32_t>(slots_.size());
    for (uint32_t i = 0; i < count; ++i) {
        const Slot& s = slots_[i];
        // The fixed count leaves out slots added to the array during this pass, and the birth test
        // leaves out new tweens that took over a freed slot.
        if (!s.alive || s.nested || s.birth == pass_) continue;
        Advance(i, s.realTime ? real : game);
    }
}

}  // namespace engine
