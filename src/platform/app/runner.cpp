#include "platform/app/runner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/app/arguments.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/ui/fonts.h"
#include "platform/video/display.h"
#include "platform/video/draw_counter.h"
#include "platform/video/render_system.h"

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

// The wall clock of a headless run: it starts at the machine's time and then follows the
// simulated real time of the frames, so everything timed by the clock (spawn timers, cooldowns,
// boosts) keeps pace with a run that goes a thousand times faster than real time.
class SimulatedClock final : public WallClock {
public:
    SimulatedClock() {
        SystemClock system;
        start_ = system.UnixSeconds();
        offset_ = system.LocalOffsetSeconds();
    }
    int64_t UnixSeconds() const override { return start_ + static_cast<int64_t>(elapsed_); }
    int64_t LocalOffsetSeconds() const override { return offset_; }
    void Advance(double seconds) { elapsed_ += seconds; }

private:
    int64_t start_ = 0;
    int64_t offset_ = 0;
    double elapsed_ = 0;
};

// Set by SIGTERM and SIGINT: the loop ends after the current frame, so the scene is told of the
// quit and keeps what it must, instead of the process dying mid-frame.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

// Installs the handlers for the length of a run and puts the earlier ones back after it.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        term_ = std::signal(SIGTERM, OnStopSignal);
        interrupt_ = std::signal(SIGINT, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGTERM, term_);
        std::signal(SIGINT, interrupt_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*term_)(int) = SIG_DFL;
    void (*interrupt_)(int) = SIG_DFL;
};

// The scene being run. A library that ends the process with exit() (Xlib does when the window is
// destroyed under it or the display goes away) still lets the scene keep what it must.
Scene* runningScene = nullptr;

extern "C" void TellQuitAtExit() {
    if (runningScene) runningScene->ApplicationQuit();
}

// Marks the scene as running for the length of one run.
class Running {
public:
    explicit Running(Scene& scene) {
        static const bool registered = std::atexit(TellQuitAtExit) == 0;
        (void)registered;
        runningScene = &scene;
    }
    ~Running() { runningScene = nullptr; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

// Hands this frame's focus change to the scene.
void TellFocus(Scene& scene) {
    const int change = Display::Current().GetInput().FocusChange();
    if (change >= 0) scene.ApplicationFocus(change == 1);
}

}  // namespace

bool StopSignalled() {
    return stopSignal != 0;
}

RunReport RunHeadless(Scene& scene, Application& app, const RunLimits& limits) {
    using Clock = std::chrono::steady_clock;
    const float frameSeconds = 1.0f / static_cast<float>(app.TargetFrameRate());
    FrameCosts costs;
    const int64_t stepsBefore = scene.GetTime().physicsStepCount;
    const double gameBefore = scene.GetTime().time;
    RunReport report;
    auto* simulated = dynamic_cast<SimulatedClock*>(&scene.GetClock());
    StopSignals signals;
    Running running(scene);
    while (!LimitReached(scene, limits, report.frames) && !app.QuitRequested() &&
           !StopSignalled() && app.PendingScene().empty()) {
        const auto start = Clock::now();
        Display::Current().PollInput();
        TellFocus(scene);
        if (simulated) simulated->Advance(frameSeconds);
        scene.Frame(frameSeconds);
        costs.Add(std::chrono::duration<double>(Clock::now() - start).count());
        ++report.frames;
        report.realSeconds += frameSeconds;
        if (report.frames == 1 && limits.afterFirstFrame) limits.afterFirstFrame();
    }
    if (app.PendingScene().empty()) scene.ApplicationQuit();
    report.physicsSteps = scene.GetTime().physicsStepCount - stepsBefore;
    report.gameSeconds = scene.GetTime().time - gameBefore;
    report.frameCost = costs.Summarize();
    return report;
}

RunReport RunWindowed(Scene& scene, Application& app, const RunLimits& limits,
                      const std::string& screenshot) {
    using Clock = std::chrono::steady_clock;
    FrameCosts costs;
    const int64_t stepsBefore = scene.GetTime().physicsStepCount;
    const double gameBefore = scene.GetTime().time;
    RunReport report;
    bool quitByWindow = false;
    Display& display = Display::Current();
    auto previous = Clock::now();
    auto nextFrame = previous;
    const char* paceSetting = std::getenv(kFrameRateVariable);
    const int pace = paceSetting ? std::atoi(paceSetting) : 0;
    StopSignals signals;
    Running running(scene);
    while (!LimitReached(scene, limits, report.frames) && !app.QuitRequested() &&
           !StopSignalled() && app.PendingScene().empty()) {
        const auto start = Clock::now();
        const double real = std::chrono::duration<double>(start - previous).count();
        previous = start;
        display.PollInput();
        if (display.GetInput().QuitRequested()) {
            quitByWindow = true;
            break;
        }
        TellFocus(scene);
        if (!screenshot.empty() && limits.frames && report.frames + 1 == *limits.frames) {
            display.RequestScreenshot(screenshot);
        }
        // The first frame has no previous one; count it as one target frame.
        const float frameSeconds = 1.0f / static_cast<float>(app.TargetFrameRate());
        const float paceSeconds = pace > 0 ? 1.0f / float(pace) : frameSeconds;
        scene.Frame(report.frames == 0 ? frameSeconds : static_cast<float>(real));
        if (!scene.FindSystem<RenderSystem>()) {
            // A scene that draws nothing still shows (and saves) an empty frame.
            display.Backend().BeginFrame(Color::Black());
            display.Present();
        }
        costs.Add(std::chrono::duration<double>(Clock::now() - start).count());
        ++report.frames;
        report.realSeconds += report.frames == 1 ? frameSeconds : real;
        if (report.frames == 1 && limits.afterFirstFrame) limits.afterFirstFrame();
        // Without vsync the loop would spin; wait for the next frame's turn.
        nextFrame +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(paceSeconds));
        const auto now = Clock::now();
        if (nextFrame > now) {
            std::this_thread::sleep_until(nextFrame);
        } else {
            nextFrame = now;
        }
    }
    // A window closed while a scene was due still ends the program.
    if (quitByWindow) {
        app.TakePendingScene();
        app.Quit();
    }
    if (app.PendingScene().empty()) scene.ApplicationQuit();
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
    return RunProgram(argc, argv, SceneCatalog{{"game", build}}, out, err);
}

namespace {

const SceneBuilder* FindScene(const SceneCatalog& scenes, const std::string& name) {
    if (scenes.empty()) return nullptr;
    if (name.empty()) return &scenes.front().second;
    for (const auto& [each, build] : scenes) {
        if (each == name) return &build;
    }
    return nullptr;
}

std::string SceneNames(const SceneCatalog& scenes) {
    std::string names;
    for (const auto& [name, build] : scenes) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Closes the window and the sound device when the program returns by any path.
struct DevicesReset {
    ~DevicesReset() {
        Display::Shutdown();
        Audio::Shutdown();
    }
};

}  // namespace

int RunProgram(int argc, const char* const* argv, const SceneCatalog& scenes, std::ostream& out,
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
    if (args.version) {
        out << VersionLine(program) << "\n";
        return kExitOk;
    }
    const SceneBuilder* build = FindScene(scenes, args.scene);
    if (!build) {
        err << "pixling: no scene named '" << args.scene << "' (there are: " << SceneNames(scenes)
            << ")\n";
        return kExitUsage;
    }
    LogReset logReset;
    Log::SetQuiet(args.quiet);
    if (!args.logFile.empty() && !Log::ToFile(args.logFile)) {
        err << "pixling: cannot open the log file '" << args.logFile << "' for writing\n";
        return kExitFailure;
    }
    // The first line of every log says which build wrote it.
    Log::Debug(VersionLine(program));

    Application app;
    app.SetNetworkReachable(!args.offline);
    DevicesReset devicesReset;
    try {
        // Missing fonts are a set-up fault: say so before anything runs.
        Fonts::Check();
        WindowOptions window;
        std::unique_ptr<VideoBackend> video =
            args.headless ? MakeNullVideo(window) : MakeSdlVideo(window);
        DrawCounter* counter = nullptr;
        if (args.drawStats) {
            auto counting = std::make_unique<DrawCounter>(std::move(video), window);
            counter = counting.get();
            video = std::move(counting);
        }
        Display::Install(std::move(video), window);
        // The silent backend when there is no sound device.
        Audio::Install(args.headless ? MakeNullAudio() : MakeSdlAudio());
        Content content;
        SystemClock systemClock;
        SimulatedClock simulatedClock;
        WallClock& clock = args.headless ? static_cast<WallClock&>(simulatedClock) : systemClock;
        auto scene = std::make_unique<Scene>(content, clock, args.seed);
        scene->Build([&] { (*build)(*scene, app); });
        const char* mode = args.headless ? "headless" : "windowed";
        Log::Debug(std::string(mode) + " run started (seed " + std::to_string(args.seed) + ")");
        RunLimits limits{args.frames, args.seconds, nullptr};
        std::string sceneName = args.scene.empty() ? scenes.front().first : args.scene;
        const bool marks = std::getenv(kStartupMarksVariable) != nullptr;
        // steady_clock is CLOCK_MONOTONIC on the systems this runs on.
        auto mark = [&](const char* what, const std::string& name,
                        std::chrono::steady_clock::time_point at) {
            const auto since = at.time_since_epoch();
            out << what << ": " << name << " "
                << std::chrono::duration_cast<std::chrono::microseconds>(since).count()
                << std::endl;
        };
        if (marks) {
            limits.afterFirstFrame = [&] {
                mark("first frame", sceneName, std::chrono::steady_clock::now());
            };
        }
        RunReport report;
        for (;;) {
            const RunReport part = args.headless
                                       ? RunHeadless(*scene, app, limits)
                                       : RunWindowed(*scene, app, limits, args.screenshot);
            report.frames += part.frames;
            report.physicsSteps += part.physicsSteps;
            report.gameSeconds += part.gameSeconds;
            report.realSeconds += part.realSeconds;
            report.frameCost = part.frameCost;
            const std::string next = app.TakePendingScene();
            if (next.empty()) break;
            if (marks) mark("scene requested", next, app.SceneRequestedAt());
            // The frame limit counts every scene; the time limit is the new scene's own.
            if (limits.frames) *limits.frames -= part.frames;
            const SceneBuilder* nextBuild = FindScene(scenes, next);
            if (!nextBuild) throw std::runtime_error("no scene named '" + next + "' to load");
            sceneName = next;
            scene.reset();
            scene = std::make_unique<Scene>(content, clock, args.seed);
            scene->Build([&] { (*nextBuild)(*scene, app); });
            Log::Debug("scene '" + next + "' loaded");
        }
        Log::Debug(std::string(mode) + " run finished after " + std::to_string(report.frames) +
                   " frames");
        PrintReport(report, out);
        // The frames after the scene has settled: the last ten seconds of the run.
        if (counter) out << counter->Summary(600) << "\n";
        if (!args.screenshot.empty() && Display::Current().ScreenshotsWritten() == 0) {
            err << "pixling: the screenshot " << args.screenshot << " was not written\n";
            return kExitFailure;
        }
    } catch (const std::exception& failure) {
        Log::Error(std::string("the run failed: ") + failure.what());
        err << "pixling: the run failed: " << failure.what() << "\n";
        return kExitFailure;
    }
    return app.QuitRequested() ? app.ExitCode() : kExitOk;
}

}  // namespace engine
