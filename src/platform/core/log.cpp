#include "platform/core/log.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A line seen again within this time is counted instead of written; the count follows once
// the time is up, so a fault that repeats every frame costs one line a second, not megabytes.
constexpr auto kRepeatWindow = std::chrono::seconds(1);
// Pending counts are looked at this often, not on every line.
constexpr auto kScanEvery = std::chrono::milliseconds(100);
// Lines remembered for counting; beyond this the oldest quiet ones are forgotten.
constexpr size_t kRemembered = 256;

struct Recent {
    Clock::time_point shown;
    int64_t held = 0;  // repeats not written since `shown`
};

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    bool capture = false;
    std::string captured;
    std::unordered_map<std::string, Recent> recent;  // by prefix and message
    Clock::time_point lastScan;
};

LogState& State() {
    static LogState state;
    return state;
}

std::FILE* Out(LogState& s) {
    return s.file ? s.file : stderr;
}

void WriteLine(LogState& s, const std::string& line) {
    std::fprintf(Out(s), "%s\n", line.c_str());
}

void WriteHeld(LogState& s, const std::string& line, const Recent& recent) {
    std::fprintf(Out(s), "%s (repeated %lld more %s)\n", line.c_str(),
                 static_cast<long long>(recent.held), recent.held == 1 ? "time" : "times");
}

// Writes the counts whose window is over (all of them when `all`) and forgets quiet lines once
// too many are remembered.
void FlushHeld(LogState& s, Clock::time_point now, bool all) {
    bool wrote = false;
    for (auto it = s.recent.begin(); it != s.recent.end();) {
        Recent& recent = it->second;
        const bool over = now - recent.shown >= kRepeatWindow;
        if (recent.held > 0 && (over || all)) {
            WriteHeld(s, it->first, recent);
            recent.held = 0;
            recent.shown = now;
            wrote = true;
        }
        if (recent.held == 0 && (all || (over && s.recent.size() > kRemembered))) {
            it = s.recent.erase(it);
        } else {
            ++it;
        }
    }
    if (wrote) std::fflush(Out(s));
    s.lastScan = now;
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
    const Clock::time_point now = Clock::now();
    if (now - s.lastScan >= kScanEvery) FlushHeld(s, now, false);
    std::string line = std::string(prefix).append(message);
    auto [it, first] = s.recent.try_emplace(line, Recent{now, 0});
    if (!first) {
        if (now - it->second.shown < kRepeatWindow) {
            ++it->second.held;
            return;
        }
        if (it->second.held > 0) WriteHeld(s, it->first, it->second);
        it->second = Recent{now, 0};
    }
    WriteLine(s, line);
    if (level == LogLevel::Error) std::fflush(Out(s));
}

void Log::Flush() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    FlushHeld(s, Clock::now(), true);
    std::fflush(Out(s));
}

bool Log::ToFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    FlushHeld(s, Clock::now(), true);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) return false;
    // Each line goes to disk as it is written: a crash must not take the lines before it.
    std::setvbuf(s.file, nullptr, _IOLBF, BUFSIZ);
    return true;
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
