#pragma once
// Runs the program: parses the command line, builds the scene and drives its
// frames. Headless runs have no video or audio and go as fast as the machine
// allows, each frame advancing a fixed 1/60 s of real time in the game.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/frame_costs.h"
#include "platform/core/scene.h"

namespace engine {

// Fills a fresh scene with its objects (inside Scene::Build).
using SceneBuilder = std::function<void(Scene&, Application&)>;
// The scenes "--scene NAME" can pick, by name; the first runs when none is named.
using SceneCatalog = std::vector<std::pair<std::string, SceneBuilder>>;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct RunLimits {
    std::optional<int64_t> frames;
    std::optional<double> gameSeconds;
    // Called once the run's first frame is done (windowed: shown).
    std::function<void()> afterFirstFrame = nullptr;
};

// With PIXLING_STARTUP_MARKS set in the environment, the program prints a line
// "first frame: <scene> <microseconds>" as soon as each scene's first frame is done, and
// "scene requested: <scene> <microseconds>" when a scene asked for the next one (the start-up
// scene, when its last wait ends); the times are the system's monotonic clock
// (CLOCK_MONOTONIC), so a benchmark that started the process can tell how long each step took.
inline constexpr const char* kStartupMarksVariable = "PIXLING_STARTUP_MARKS";
// PIXLING_FRAME_RATE=N paces a windowed run's frames at N a second instead of the game's
// target rate (the benchmarks run at a 120 Hz screen's pace); the game's time is unchanged.
inline constexpr const char* kFrameRateVariable = "PIXLING_FRAME_RATE";

struct RunReport {
    int64_t frames = 0;
    int64_t physicsSteps = 0;
    double gameSeconds = 0;
    double realSeconds = 0;  // simulated: frames x the fixed frame time
    FrameCostSummary frameCost;
};

// True once SIGTERM or SIGINT arrived during the current run.
bool StopSignalled();

// Frames the scene until a limit is reached, the application asks to quit or a stop signal
// arrives; then the scene is told of the quit (Scene::ApplicationQuit).
RunReport RunHeadless(Scene& scene, Application& app, const RunLimits& limits);

// Frames the scene in real time on the installed display, paced to the target
// frame rate, until a limit, a quit request, a stop signal or the window is closed, then tells
// the scene of the quit. The
// screenshot, when named, is the last frame's picture.
RunReport RunWindowed(Scene& scene, Application& app, const RunLimits& limits,
                      const std::string& screenshot);

// The lines a run prints at its end.
void PrintReport(const RunReport& report, std::ostream& out);

// The whole program; returns its exit code.
int RunProgram(int argc, const char* const* argv, const SceneCatalog& scenes, std::ostream& out,
               std::ostream& err);
int RunProgram(int argc, const char* const* argv, const SceneBuilder& build, std::ostream& out,
               std::ostream& err);

}  // namespace engine
