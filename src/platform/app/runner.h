#pragma once
// Runs the program: parses the command line, builds the scene and drives its
// frames. Headless runs have no video or audio and go as fast as the machine
// allows, each frame advancing a fixed 1/60 s of real time in the game.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

#include "platform/app/application.h"
#include "platform/app/frame_costs.h"
#include "platform/core/scene.h"

namespace engine {

// Fills a fresh scene with its objects (inside Scene::Build).
using SceneBuilder = std::function<void(Scene&, Application&)>;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct RunLimits {
    std::optional<int64_t> frames;
    std::optional<double> gameSeconds;
};

struct RunReport {
    int64_t frames = 0;
    int64_t physicsSteps = 0;
    double gameSeconds = 0;
    double realSeconds = 0;  // simulated: frames x the fixed frame time
    FrameCostSummary frameCost;
};

// Frames the scene until a limit is reached or the application asks to quit.
RunReport RunHeadless(Scene& scene, Application& app, const RunLimits& limits);

// The lines a run prints at its end.
void PrintReport(const RunReport& report, std::ostream& out);

// The whole program; returns its exit code.
int RunProgram(int argc, const char* const* argv, const SceneBuilder& build, std::ostream& out,
               std::ostream& err);

}  // namespace engine
