#include "platform/app/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/app/arguments.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Game time is summed in float steps; this keeps "--seconds 1" at 60 frames.
constexpr double kTimeSlack = 1e-6;

bool LimitReached(const Scene& scene, const RunLimits& limits, int64_t frames) {
    if (limits.frames && frames >= *limits.frames) return true;
    if (limits.gameSeconds && scene.GetTime().time + kTimeSlack >= *limits.gameSeconds) return true;
    return false;
}

std::string Microseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}

// Restores the log's destination when the program returns by any path.
struct LogReset {
    ~LogReset() {
        Log::ToFile("");
        Log::SetQuiet(false);
    }
};

}  // namespace

RunReport RunHeadless(Scene& scene, Application& app, const RunLimits& limits) {
    using Clock = std::chrono::steady_clock;
    const float frameSeconds = 1.0f / static_cast<float>(app.TargetFrameRate());
    FrameCosts costs;
    constexpr int64_t kReserveLimit = 1 << 20;  // longer runs grow as they go
    if (limits.frames) costs.Reserve(static_cast<size_t>(std::min(*limits.frames, kReserveLimit)));
    const int64_t stepsBefore = scene.GetTime().physicsStepCount;
    const double gameBefore = scene.GetTime().time;
    RunReport report;
    while (!LimitReached(scene, limits, report.frames) && !app.QuitRequested()) {
        const auto start = Clock::now();
        scene.Frame(frameSeconds);
        costs.Add(std::chrono::duration<double>(Clock::now() - start).count());
        ++report.frames;
        report.realSeconds += frameSeconds;
    }
    report.physicsSteps = scene.GetTime().physicsStepCount - stepsBefore;
    report.gameSeconds = scene.GetTime().time - gameBefore;
    report.frameCost = costs.Summarize();
    return report;
}

void PrintReport(const RunReport& r, std::ostream& out) {
    char game[32];
    std::snprintf(game, sizeof game, "%.3f", r.gameSeconds);
    out << "frames: " << r.frames << "\n"
        << "physics steps: " << r.physicsSteps << "\n"
        << "game time: " << game << " s\n"
        << "frame time (real cost): p50 " << Microseconds(r.frameCost.p50) << ", p95 "
        << Microseconds(r.frameCost.p95) << ", p99 " << Microseconds(r.frameCost.p99) << ", max "
        << Microseconds(r.frameCost.max) << "\n";
}

int RunProgram(int argc, const char* const* argv, const SceneBuilder& build, std::ostream& out,
               std::ostream& err) {
    const std::string program =
        argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "pixling";
    ParsedArguments parsed = ParseArguments(argc, argv);
    if (!parsed.Ok()) {
        err << "pixling: " << parsed.error << "\n"
            << "Run with --help to see the options.\n";
        return kExitUsage;
    }
    const Arguments& args = parsed.arguments;
    if (args.help) {
        out << UsageText(program);
        return kExitOk;
    }
    LogReset logReset;
    Log::SetQuiet(args.quiet);
    if (!args.logFile.empty() && !Log::ToFile(args.logFile)) {
        err << "pixling: cannot open the log file '" << args.logFile << "' for writing\n";
        return kExitFailure;
    }
    if (!args.headless) {
        err << "pixling: this build has no window yet; run it with --headless --frames N "
               "(or --seconds S)\n";
        return kExitFailure;
    }

    Application app;
    app.SetNetworkReachable(!args.offline);
    try {
        Content content;
        SystemClock clock;
        Scene scene(content, clock, args.seed);
        scene.Build([&] { build(scene, app); });
        Log::Debug("headless run started (seed " + std::to_string(args.seed) + ")");
        RunReport report = RunHeadless(scene, app, {args.frames, args.seconds});
        Log::Debug("headless run finished after " + std::to_string(report.frames) + " frames");
        PrintReport(report, out);
    } catch (const std::exception& failure) {
        Log::Error(std::string("the run failed: ") + failure.what());
        err << "pixling: the run failed: " << failure.what() << "\n";
        return kExitFailure;
    }
    return app.QuitRequested() ? app.ExitCode() : kExitOk;
}

}  // namespace engine
