// Start-up time, measured from outside: the benchmark starts the pixling program as a player
// does (windowed, no scene named, so the start-up scene comes first) and reads the marks the
// program prints (PIXLING_STARTUP_MARKS): each scene's first frame on the screen, and the moment
// the start-up scene's last wait ended and it asked for the main scene. Per run:
//   - the start-up scene's first frame, from process start (goal: within 150 ms);
//   - the main scene's first frame, the first that takes the player's input, from the end of the
//     loading text's last wait (goal: within 100 ms). The waits are the design's and are left
//     out; what remains is the main scene's build and its first frame.
// The run is then stopped as a player would close the window. Without a display (run it under
// Xvfb) the start-up scene is started headless instead; its waits then take no real time.
// A program path as the first argument measures that build instead of the one beside this.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/runner.h"
#include "platform/services/analytics.h"

extern char** environ;

namespace {

constexpr int kRuns = 7;
constexpr double kFirstFrameGoalMs = 150;
constexpr double kPlayableGoalMs = 100;

std::filesystem::path Program() {
    // build/<tree>/tests/bench/startup/bench_startup -> build/<tree>/src/app/pixling
    std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    return here.parent_path().parent_path().parent_path() / "src" / "app" / "pixling";
}

int64_t MonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

struct Run {
    double firstFrameMs = 0;  // the start-up scene's first frame, from process start
    double waitsMs = 0;       // from then to the end of the start-up scene's last wait
    double playableMs = 0;    // the main scene's first frame, from the end of the last wait
};

// One start of the program; nothing when it did not show both frames.
std::optional<Run> RunOnce(const std::filesystem::path& program, bool windowed,
                           const std::string& save) {
    std::vector<std::string> args = {program.string(), "--quiet", "--seed", "1"};
    if (!windowed) {
        // Headless runs skip the start-up scene unless it is named.
        args.insert(args.end(), {"--headless", "--scene", "greeting", "--seconds", "60"});
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("PIXLING_SAVE", save.c_str(), 1);
    setenv(engine::kStartupMarksVariable, "1", 1);

    int marks[2];
    if (pipe(marks) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, marks[1], 1);
    posix_spawn_file_actions_addclose(&actions, marks[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int64_t start = MonotonicMicroseconds();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(marks[1]);
    if (failed) {
        close(marks[0]);
        return std::nullopt;
    }

    std::optional<int64_t> greeting, requested, game;
    FILE* out = fdopen(marks[0], "r");
    char line[256];
    while (!game && out && std::fgets(line, sizeof line, out)) {
        char scene[64];
        long long at = 0;
        if (std::sscanf(line, "scene requested: %63s %lld", scene, &at) == 2) {
            if (std::string(scene) == "game") requested = at;
            continue;
        }
        if (std::sscanf(line, "first frame: %63s %lld", scene, &at) != 2) continue;
        if (std::string(scene) == "greeting") greeting = at;
        if (std::string(scene) == "game") game = at;
    }
    // Closed like a window: the game saves and ends.
    kill(pid, SIGTERM);
    if (out) {
        while (std::fgets(line, sizeof line, out)) {
        }
        std::fclose(out);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!greeting || !requested || !game || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return Run{double(*greeting - start) / 1000, double(*requested - *greeting) / 1000,
               double(*game - *requested) / 1000};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintFigure(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("  %s: best %.0f ms, median %.0f ms, worst %.0f ms\n", what, values.front(),
                Median(values), values.back());
}

// The save with its journal files and the analytics outbox the game keeps beside it.
void RemoveSave(const std::string& save) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(save + suffix, ignored);
    }
    std::filesystem::remove(engine::Analytics::OutboxFileFor(save), ignored);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path program = argc > 1 ? std::filesystem::path(argv[1]) : Program();
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    const std::string save = (std::filesystem::temp_directory_path() /
                              ("pixling-startup-" + std::to_string(getpid()) + ".db"))
                                 .string();
    std::vector<double> firstFrames, waits, playable;
    for (int i = 0; i < kRuns; ++i) {
        std::optional<Run> run = RunOnce(program, windowed, save);
        if (!run) {
            std::printf("start-up: %s did not show the start-up and the main scene\n",
                        program.c_str());
            RemoveSave(save);
            return 1;
        }
        firstFrames.push_back(run->firstFrameMs);
        waits.push_back(run->waitsMs);
        playable.push_back(run->playableMs);
    }
    RemoveSave(save);
    std::printf("start-up (%s), %d runs:\n",
                windowed ? "windowed" : "headless: the loading waits take no real time", kRuns);
    PrintFigure("first frame of the start-up scene, from process start", firstFrames);
    PrintFigure("the start-up scene's waits (the design's, left out)", waits);
    PrintFigure("main scene playable (its first frame), from the end of the last wait", playable);
    if (!windowed) return 0;  // the goals are about a player's window
    const double first = Median(firstFrames), ready = Median(playable);
    std::printf("goal start-up scene's first frame <= %.0f ms from process start: %.0f ms: %s\n",
                kFirstFrameGoalMs, first, first <= kFirstFrameGoalMs ? "met" : "NOT met");
    std::printf(
        "goal main scene playable <= %.0f ms after the loader's last wait ends: %.0f ms: %s\n",
        kPlayableGoalMs, ready, ready <= kPlayableGoalMs ? "met" : "NOT met");
    return 0;
}
