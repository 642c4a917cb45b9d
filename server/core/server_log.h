#pragma once
// Structured log lines: one JSON object per line with the time, the level, an event name and
// its fields. Callers pass only what may be read by anyone with the log: never a token, a
// secret, a key or a request body.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace backend {

class ServerLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Lines go to stderr unless a sink is given (tests collect them).
    explicit ServerLog(Sink sink = {});

    void Info(const std::string& event, nlohmann::json fields = nlohmann::json::object());
    void Warn(const std::string& event, nlohmann::json fields = nlohmann::json::object());
    void Error(const std::string& event, nlohmann::json fields = nlohmann::json::object());

private:
    void Write(const char* level, const std::string& event, nlohmann::json fields);
    Sink sink_;
};

}  // namespace backend
