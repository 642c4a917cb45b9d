#include "numbers/game_events.h"

#include <algorithm>

namespace pixling {

namespace {

struct Entry {
    uint64_t id;
    GameEvents::Listener listener;
};

// Dropped listeners are only marked while an announcement runs and swept after it, so a
// listener may subscribe or unsubscribe (even itself) while it is being told.
struct Listeners {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    int announcing = 0;

    void Sweep() {
        if (announcing > 0) return;
        std::erase_if(entries, [](const Entry& e) { return !e.listener; });
    }
};

Listeners& All() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

GameEvents::Subscription& GameEvents::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void GameEvents::Subscription::Reset() {
    if (id_ == 0) return;
    Listeners& all = All();
    for (Entry& e : all.entries) {
        if (e.id == id_) e.listener = nullptr;
    }
    id_ = 0;
    all.Sweep();
}

GameEvents::Subscription GameEvents::Subscribe(Listener listener) {
    Listeners& all = All();
    const uint64_t id = all.nextId++;
    all.entries.push_back({id, std::move(listener)});
    return Subscription(id);
}

bool GameEvents::Announce(const GameEvent& event) {
    Listeners& all = All();
    bool heard = false;
    ++all.announcing;
    // Listeners added meanwhile hear the next announcement, not this one.
    const size_t count = all.entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!all.entries[i].listener) continue;
        // A copy: the listener may subscribe another, which can move the vector.
        const Listener listener = all.entries[i].listener;
        listener(event);
        heard = true;
    }
    --all.announcing;
    all.Sweep();
    return heard;
}

}  // namespace pixling
