#pragma once
// An X server of the test's own (Xvfb) for a windowed run. Xvfb picks a free display number
// itself and writes it to a pipe (-displayfd), so tests started at the same moment on one
// machine never race for a number, as `xvfb-run -a` does. Stopped when the object goes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pixling::testing {

class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "720x1280x24") {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        server_ = fork();
        if (server_ == 0) {
            close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        // Xvfb writes the number once it accepts clients; the read blocks until then, or ends
        // empty when Xvfb fails.
        std::string number;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeEnds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    static bool Installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }
    // ":N", or "" when the server did not start.
    const std::string& Display() const { return display_; }

private:
    pid_t server_ = -1;
    std::string display_;
};

}  // namespace pixling::testing
