#pragma once
// The analytics service as the game uses it: named events with named parameters. Events are
// kept in an event log (and the debug log); the backend manager sends the ones not yet sent to
// the backend while the player is signed in, and they stay here while the game is offline.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    int64_t unixTime = 0;

    // The value of a parameter, or empty when the event has none of that name.
    std::string Parameter(const std::string& key) const;
};

class Analytics {
public:
    // Names of the standard events and parameters the game logs.
    static constexpr const char* kLevelUp = "level_up";
    static constexpr const char* kPostScore = "post_score";
    static constexpr const char* kTutorialComplete = "tutorial_complete";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterCharacter = "character";

    // The process's log; events are always collected.
    static Analytics& Shared();

    bool IsAvailable() const { return true; }
    void SetCollectionEnabled(bool enabled) { enabled_ = enabled; }
    bool CollectionEnabled() const { return enabled_; }

    void LogEvent(std::string name, std::vector<std::pair<std::string, std::string>> parameters);

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() {
        events_.clear();
        sent_ = 0;
    }

    // The events not yet handed to the backend, oldest first.
    size_t UnsentCount() const { return events_.size() - sent_; }
    std::vector<AnalyticsEvent> Unsent(size_t most) const;
    // The first `count` unsent events reached the backend. Sent events are forgotten once the
    // log grows long, so a long run does not keep every event.
    void MarkSent(size_t count);

private:
    static constexpr size_t kKeepSent = 1000;
    bool enabled_ = true;
    std::vector<AnalyticsEvent> events_;
    size_t sent_ = 0;
};

}  // namespace engine
