#include "platform/services/analytics.h"

#include <algorithm>
#include <chrono>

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
    events_.push_back({std::move(name), std::move(parameters),
                       std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count()});
}

std::vector<AnalyticsEvent> Analytics::Unsent(size_t most) const {
    const size_t end = std::min(events_.size(), sent_ + most);
    return {events_.begin() + static_cast<std::ptrdiff_t>(sent_),
            events_.begin() + static_cast<std::ptrdiff_t>(end)};
}

void Analytics::MarkSent(size_t count) {
    sent_ = std::min(events_.size(), sent_ + count);
    if (sent_ > kKeepSent) {
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(sent_));
        sent_ = 0;
    }
}

}  // namespace engine
