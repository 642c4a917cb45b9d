#include "platform/services/analytics.h"

#include "platform/core/log.h"

namespace engine {

std::string AnalyticsEvent::Parameter(const std::string& key) const {
    for (const auto& [k, v] : parameters) {
        if (k == key) return v;
    }
    return {};
}

Analytics& Analytics::Shared() {
    static Analytics analytics;
    return analytics;
}

void Analytics::LogEvent(std::string name,
                         std::vector<std::pair<std::string, std::string>> parameters) {
    if (!enabled_) return;
    std::string line = "analytics: " + name;
    for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
    Log::Debug(line);
    events_.push_back({std::move(name), std::move(parameters)});
}

}  // namespace engine
