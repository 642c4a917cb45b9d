#pragma once
// The analytics service. No outside service is connected yet: every event is
// written as one line to the engine's debug log, so runs and tests can see them.

#include <string>
#include <utility>
#include <vector>

namespace engine {

class Analytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The service's predefined event and parameter names.
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventTutorialComplete = "tutorial_complete";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterCharacter = "character";

    static void LogEvent(const std::string& name, const Parameters& parameters = {});
    // The line LogEvent writes: "analytics: name key=value key=value".
    static std::string Line(const std::string& name, const Parameters& parameters);
};

}  // namespace engine
