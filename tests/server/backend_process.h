#pragma once
// The pixling-backend program as an operator runs it: a process of its own with its settings in
// the environment, on a free port (--port 0, read back from its "listening" line), its log in a
// file of the test's folder. Stopped with SIGTERM and waited for when the object goes.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend::testing {

class BackendProcess {
public:
    // `environment` holds NAME=value words; `dataDir` is the program's --data folder.
    BackendProcess(const std::filesystem::path& dataDir, std::vector<std::string> environment)
        : log_(dataDir / ("backend-" + std::to_string(counter_++) + ".log")) {
        std::filesystem::create_directories(dataDir);
        // Everything the child needs is made before the fork: after it only plain system
        // calls run, as in any child of a threaded program.
        // The given words come first, so they win over the same names inherited.
        for (char** e = environ; *e; ++e) environment.push_back(*e);
        std::vector<char*> envp;
        for (std::string& word : environment) envp.push_back(word.data());
        envp.push_back(nullptr);
        const std::string data = dataDir.string();
        const char* argv[] = {
            PIXLING_BACKEND_PROGRAM, "--data", data.c_str(), "--port", "0", nullptr};
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0) ::_exit(127);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execve(PIXLING_BACKEND_PROGRAM, const_cast<char**>(argv), envp.data());
            ::_exit(127);
        }
        // Two minutes is far beyond any start but one that never listens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (port_ == 0) {
            if (std::chrono::steady_clock::now() > deadline || Exited()) {
                throw std::runtime_error("pixling-backend did not start: " + Log());
            }
            std::ifstream in(log_);
            for (std::string line; std::getline(in, line);) {
                const nlohmann::json fields = nlohmann::json::parse(line, nullptr, false);
                if (fields.is_object() && fields.value("event", "") == "listening") {
                    port_ = fields.value("port", 0);
                }
            }
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~BackendProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    int Port() const { return port_; }
    // Ends the process at once, as a crash or `kill -9` would, and waits for it.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    std::string Log() const {
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    bool Exited() {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        return true;
    }

    static inline int counter_ = 0;
    std::filesystem::path log_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace backend::testing
