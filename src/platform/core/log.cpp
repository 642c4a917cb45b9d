#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    bool capture = false;
    std::string captured;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* prefix = level == LogLevel::Error ? "error: " : "debug: ";
    if (s.capture) {
        s.captured.append(prefix).append(message).push_back('\n');
    }
    if (level == LogLevel::Debug && s.quiet && !s.file) return;
    std::FILE* out = s.file ? s.file : stderr;
    std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    if (level == LogLevel::Error) std::fflush(out);
}

bool Log::ToFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

void Log::Capture(bool on) {
    std::lock_guard lock(State().mutex);
    State().capture = on;
    State().captured.clear();
}

std::string Log::Captured() {
    std::lock_guard lock(State().mutex);
    return State().captured;
}

}  // namespace engine
