#pragma once
// The engine's two log streams: debug lines and error lines. Everything the
// game reports goes through here so a headless run can send it to a file.
// A line that repeats within a second is counted, not written again; the count
// follows as "<line> (repeated N more times)" once the second is over (or at
// Flush), so a fault met every frame cannot flood the output.

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Error };

class Log {
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    static void Write(LogLevel level, std::string_view message);

    // Sends every line to this file (appending) instead of stderr; an empty
    // path goes back to stderr. Returns false when the file cannot be opened.
    static bool ToFile(const std::string& path);
    // Writes the counts of repeated lines still held back.
    static void Flush();
    // Debug lines are shown unless quiet; errors always are.
    static void SetQuiet(bool quiet);
    // Every line written so far, repeats included, is also kept here while capture
    // is on (tests).
    static void Capture(bool on);
    static std::string Captured();
};

}  // namespace engine
