#pragma once
// Runs a program as a player or a script would, through the shell, and keeps what it wrote
// (standard output and standard error together) and how it ended.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace pixling::testing {

struct CommandRun {
    bool exited = false;  // false: ended by a signal (a crash) or never started
    int exitCode = -1;    // the exit code when it exited
    std::string output;
};

inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exited = WIFEXITED(status);
    if (run.exited) run.exitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace pixling::testing
