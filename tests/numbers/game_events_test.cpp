// The game's events: every listener hears an announcement once, in the order they subscribed;
// a listener may drop a subscription (its own or another's) while it hears one, and a dropped
// listener hears nothing more, so a scene torn down in the middle of an event is safe.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "numbers/game_events.h"

namespace pixling {
namespace {

TEST(GameEvents, ListenersHearInOrderAndADroppedOneHearsNoMore) {
    std::vector<std::string> heard;
    std::optional<GameEvents::Subscription> second;
    GameEvents::Subscription first = GameEvents::Subscribe([&](const GameEvent& e) {
        heard.push_back("first");
        // Dropping the next listener while this announcement runs: it is not told any more.
        if (std::holds_alternative<events::Evolved>(e)) second.reset();
    });
    second = GameEvents::Subscribe([&](const GameEvent&) { heard.push_back("second"); });

    EXPECT_TRUE(Announce(events::SkillStarted{}));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    heard.clear();
    Announce(events::Evolved{});
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));

    first.Reset();
    heard.clear();
    EXPECT_FALSE(Announce(events::SkillStarted{})) << "nobody listens any more";
    EXPECT_TRUE(heard.empty());
}

TEST(GameEvents, AListenerMayDropItselfAndSubscribeAnotherWhileHearing) {
    int heardByNew = 0;
    std::optional<GameEvents::Subscription> added;
    std::optional<GameEvents::Subscription> self;
    self = GameEvents::Subscribe([&](const GameEvent&) {
        self.reset();
        added = GameEvents::Subscribe([&](const GameEvent&) { ++heardByNew; });
    });
    Announce(events::RelicsChanged{});
    EXPECT_EQ(heardByNew, 0) << "a listener added meanwhile waits for the next announcement";
    Announce(events::RelicsChanged{});
    EXPECT_EQ(heardByNew, 1);
}

}  // namespace
}  // namespace pixling
