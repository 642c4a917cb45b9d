// Start-up time: from starting the pixling process to the end of its first frame of the main
// scene, measured from outside as the time a run of one frame takes from spawn to exit (an upper
// bound: it also counts closing down). Windowed when there is a display (run it under Xvfb),
// headless otherwise. The goals: the first frame within 300 ms and the main scene playable
// within 1.5 s; until the start-up scene lands both are measured on the main scene's first frame.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path Program() {
    // build/<tree>/tests/bench/startup/bench_startup -> build/<tree>/src/app/pixling
    std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    return here.parent_path().parent_path().parent_path() / "src" / "app" / "pixling";
}

// Seconds from spawn to exit of one run, or a negative number when it failed.
double RunOnce(const std::filesystem::path& program, bool windowed, const std::string& save) {
    std::vector<std::string> args = {program.string(), "--frames", "1", "--quiet", "--seed", "1"};
    if (!windowed) args.push_back("--headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("PIXLING_SAVE", save.c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

}  // namespace

int main() {
    const std::filesystem::path program = Program();
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    const std::string save = (std::filesystem::temp_directory_path() /
                              ("pixling-startup-" + std::to_string(getpid()) + ".db"))
                                 .string();
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) {
        double s = RunOnce(program, windowed, save);
        if (s < 0) {
            std::printf("start-up: %s did not run\n", program.c_str());
            return 1;
        }
        runs.push_back(s);
    }
    std::filesystem::remove(save);
    std::sort(runs.begin(), runs.end());
    const double median = runs[runs.size() / 2] * 1000;
    std::printf(
        "start-up (%s), process start to the end of the main scene's first frame, "
        "7 runs: best %.0f ms, median %.0f ms, worst %.0f ms\n",
        windowed ? "windowed" : "headless", runs.front() * 1000, median, runs.back() * 1000);
    std::printf(
        "goal first frame <= 300 ms (measured on the main scene's first frame): "
        "%.0f ms: %s\n",
        median, median <= 300 ? "met" : "NOT met");
    std::printf("goal main scene playable <= 1500 ms: %.0f ms: %s\n", median,
                median <= 1500 ? "met" : "NOT met");
    return 0;
}
