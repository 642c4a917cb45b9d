#include "platform/services/analytics.h"

#include "platform/core/log.h"

namespace engine {

std::string Analytics::Line(const std::string& name, const Parameters& parameters) {
    std::string line = "analytics: " + name;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
    return line;
}

void Analytics::LogEvent(const std::string& name, const Parameters& parameters) {
    Log::Debug(Line(name, parameters));
}

}  // namespace engine
