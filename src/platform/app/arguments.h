#pragma once
// The program's command line, parsed into plain values. Kept apart from the
// runner so every rule can be tested without starting anything.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Arguments {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;  // stop once this much game time has passed
    uint64_t seed = 12345;          // of the scene's random source
    std::string logFile;            // log lines go here instead of stderr
    bool quiet = false;             // no debug log lines on stderr
    bool offline = false;           // the network counts as unreachable
    bool drawStats = false;         // count each frame's draw work and print it at the end
    bool help = false;
    bool version = false;    // print the program's version and stop
    std::string scene;       // which scene to run; "" for the program's first
    std::string screenshot;  // PNG of the window after the last frame (needs --frames)
    // Check this content folder ("" for the default one) instead of running the game.
    std::optional<std::string> checkContent;
};

struct ParsedArguments {
    Arguments arguments;
    std::string error;  // empty when the command line is valid
    bool Ok() const { return error.empty(); }
    // --help or --version: the program only prints and runs nothing.
    bool PrintsOnly() const { return arguments.help || arguments.version; }
};

// args excludes the program name. Options take their value as the next word
// or after '=' ("--frames 60", "--frames=60"); a later repeat wins.
ParsedArguments ParseArguments(std::span<const std::string_view> args);
ParsedArguments ParseArguments(int argc, const char* const* argv);

// "pixling 1.2.3": the program's name and the build's version.
std::string VersionLine(std::string_view programName);
// Begins with the version line.
std::string UsageText(std::string_view programName);

}  // namespace engine
