/*
 * Writes each event as one line of JSON, to the sink if there is one and otherwise to stderr.
 */
#include "server/core/server_log.h"

#include <chrono>
#include <cstdio>
#include <mutex>

#include "server/core/server_clock.h"

namespace backend {

ServerLog::ServerLog(Sink sink) : sink_(std::move(sink)) {}

void ServerLog::Info(const std::string& event, nlohmann::json fields) {
    Write("info", event, std::move(fields));
}
void ServerLog::Warn(const std::string& event, nlohmann::json fields) {
    Write("warn", event, std::move(fields));
}
void ServerLog::Error(const std::string& event, nlohmann::json fields) {
    Write("error", event, std::move(fields));
}

void ServerLog::Write(const char* level, const std::string& event, nlohmann::json fields) {
    // update below throws on anything but an object, so other values are dropped.
    if (!fields.is_object()) fields = nlohmann::json::object();
    nlohmann::json line = {
        {"ts", FormatUtc(ServerClock::RealMilliseconds())}, {"level", level}, {"event", event}};
    // Fields named ts, level or event replace the standard ones.
    line.update(fields);
    // Replacement instead of throwing on bad UTF-8 in a logged path.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The sink is called without a lock and must cope with several threads itself.
    if (sink_) {
        sink_(text);
        return;
    }
    // Shared by all ServerLog objects, which keeps their lines whole on stderr.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace backend
