#pragma once
// What the game's rules announce after they have changed the game: a purchase, an evolution, a
// wave's end, a reward. The rules never call the save, the achievements or the sound; those
// subscribe here and act on what they hear. Announcing is synchronous: every listener has acted
// when Announce returns, in the order they subscribed.
//
// Main thread only, like the rest of the game.

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace pixling {

class IntegerVariable;
class ObjectInfoSheet;
class TutorialSheet;

// The lists a player buys from (a look: the one-time reward of a collected look, a claim: an
// achievement's reward). Each purchase is kept with its payment in one save.
enum class PurchaseList : int32_t { power, growth, skill, pet, relic, look, exchange, claim };

namespace events {

// One level (a rank-up, a look, an exchange, a claim) was paid for and applied.
struct Bought {
    PurchaseList list;
};
// A press on a price ended (a tap, or the end of a hold): what it bought is kept, as one.
struct PurchaseEnded {
    PurchaseList list;
};
// The character reached its next form.
struct Evolved {};
// A relic was levelled, won, identified, placed in a slot or taken out of one.
struct RelicsChanged {};
// A reward or a cost outside a purchase changed the currencies.
struct CurrenciesChanged {};
// A wave was cleared or lost, or a hunt moved the wave: the wave and the boss level to keep.
struct WaveChanged {
    IntegerVariable* currentWave = nullptr;
    IntegerVariable* bossLevel = nullptr;
};
// A field object was won outside a purchase.
struct PetsChanged {
    ObjectInfoSheet* sheet = nullptr;
};
// A skill was started (its stamps are kept at once).
struct SkillStarted {};
// A tutorial step was shown and paid.
struct TutorialCleared {
    TutorialSheet* sheet = nullptr;
    // Set by the listener that keeps the flags; else the tutorial writes them itself.
    bool* kept = nullptr;
};
// An achievement counter went up by one.
struct Counted {
    IntegerVariable* counter = nullptr;
    // Set by the achievements when they took the step; the battle alone adds the one itself.
    bool* counted = nullptr;
};

}  // namespace events

using GameEvent =
    std::variant<events::Bought, events::PurchaseEnded, events::Evolved, events::RelicsChanged,
                 events::CurrenciesChanged, events::WaveChanged, events::PetsChanged,
                 events::SkillStarted, events::TutorialCleared, events::Counted>;

class GameEvents {
public:
    using Listener = std::function<void(const GameEvent&)>;

    // Listens until the subscription is dropped (a component keeps it as a member, so it ends
    // with the component and nothing of one scene hears the next).
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription() { Reset(); }
        Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        void Reset();
        bool Active() const { return id_ != 0; }

    private:
        friend class GameEvents;
        explicit Subscription(uint64_t id) : id_(id) {}
        uint64_t id_ = 0;
    };

    [[nodiscard]] static Subscription Subscribe(Listener listener);
    // Tells every listener; returns whether anyone listens.
    static bool Announce(const GameEvent& event);
};

// Shorthand for the rules: GameEvents::Announce.
inline bool Announce(const GameEvent& event) {
    return GameEvents::Announce(event);
}

}  // namespace pixling
