#pragma once
// The analytics service as the game uses it: named events with named parameters. This build
// keeps them in an event log (and the debug log); a networked service can take its place
// behind the same calls.

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;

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
    void Clear() { events_.clear(); }

private:
    bool enabled_ = true;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
