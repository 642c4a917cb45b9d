#pragma once
// Keeps the scene's tweens in one array of slots, reused through a free list,
// and advances them after the frame steps. No allocation per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"
#include "platform/motion/tween.h"

namespace engine {

class TweenSystem final : public SceneSystem {
public:
    enum class Kind : uint8_t {
        LocalMove,
        WorldMove,
        Scale,
        Punch,
        Color,
        Fade,
        Value,
        Sequence,
        Inert
    };
    static constexpr uint8_t kAxisX = 1;
    static constexpr uint8_t kAxisY = 2;

    explicit TweenSystem(Scene& scene) : scene_(scene) {}

    // The building blocks of the free functions in tween.h.
    Tween Create(Kind kind, Object& owner, float seconds);
    void SetTo(const Tween& t, Vec2 to, uint8_t axes);
    void SetColor(const Tween& t, ColorTarget* target, Color to);
    void SetValue(const Tween& t, float from, float to, std::function<void(float)> setter);
    void SetPunch(const Tween& t, Vec2 punch, int vibrato, float elasticity);
    Sequence CreateSequence(Object& owner);

    void SetEase(const Tween& t, Ease ease);
    void SetDelay(const Tween& t, float seconds);
    void SetLoops(const Tween& t, int count, LoopType type);
    void SetRealTime(const Tween& t, bool real);
    void SetOnComplete(const Tween& t, std::function<void()> callback);
    bool IsPlaying(const Tween& t) const;
    void Kill(const Tween& t, bool complete);

    enum class Place { End, WithLast, At };
    void Add(const Sequence& s, const Tween& part, Place place, float at);
    void AddInterval(const Sequence& s, float seconds);
    void AddCallback(const Sequence& s, std::function<void()> callback);

    bool IsTweening(const Object& owner) const;
    void KillOwnedBy(const Object& owner, bool complete);
    void KillAll(bool complete);
    size_t PlayingCount() const { return slots_.size() - free_.size(); }

    void AfterFrameStep() override;
    void ObjectDestroyed(Object& object) override;

private:
    struct Part {
        float start = 0;
        uint32_t tween = kNone;  // slot of a tween, or kNone for a callback
        std::function<void()> callback;
        bool done = false;
    };
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Slot {
        uint32_t generation = 0;
        bool alive = false;
        bool nested = false;    // played by its sequence
        bool started = false;   // start values taken
        bool finished = false;  // a part that reached its end inside its sequence
        bool realTime = false;
        bool sealed = false;  // a sequence that has started: no more parts
        Kind kind = Kind::Inert;
        uint8_t axes = kAxisX | kAxisY;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;  // -1 forever
        int loopsDone = 0;
        int vibrato = 0;
        float elasticity = 1;
        float duration = 0;
        float delay = 0;
        float delayLeft = 0;
        float elapsed = 0;  // within the current loop
        float from[4] = {};
        float to[4] = {};
        uint64_t birth = 0;  // the update pass it was made in
        Object* owner = nullptr;
        ColorTarget* color = nullptr;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        std::vector<Part> parts;  // of a sequence
        float lastEnd = 0;        // start of the part Join attaches to
        float lastStart = 0;
    };

    Slot* Get(const Tween& t);
    const Slot* Get(const Tween& t) const;
    bool Valid(uint32_t index, uint32_t generation) const {
        return index < slots_.size() && slots_[index].alive &&
               slots_[index].generation == generation;
    }
    // One loop-aware step of a tween playing on its own.
    void Advance(uint32_t index, float dt);
    // Places a tween at a time from its start (delay included); true at its end.
    bool GoTo(uint32_t index, float seconds);
    void Capture(Slot& s);
    void Apply(Slot& s, float progress);
    void GoToSequence(uint32_t index, float seconds);
    void Rewind(uint32_t index);
    float Span(const Slot& s) const;
    // Jumps to the end, runs the completion callbacks and frees the slot.
    void Finish(uint32_t index);
    void KillWhere(bool complete, const Object* owner);
    void Free(uint32_t index);

    Scene& scene_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::unordered_map<const Object*, uint32_t> ownedCount_;
    uint64_t pass_ = 0;
    uint32_t generationCounter_ = 0;
};

}  // namespace engine
