#pragma once
// The game's main scene talking to a real pixling-backend on loopback: the backend address and
// a settings folder of the test's own are set in the environment, and the frames wait a little
// real time, because the answers come from another thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/services/analytics.h"
#include "platform/services/backend_client.h"
#include "platform/services/game_services.h"
#include "services/backend_manager.h"
#include "tests/scenes/game_scene.h"
#include "tests/server/test_server.h"

namespace pixling::testing {

// The settings folder (device.json) and the backend address for one test; both are undone at
// the end, with the process's backend client and sign-in.
class OnlineEnvironment {
public:
    explicit OnlineEnvironment(int port)
        : config_(
              std::filesystem::temp_directory_path() /
              ("pixling-online-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::remove_all(config_);
        ::setenv("PIXLING_CONFIG_DIR", config_.c_str(), 1);
        // A loaded machine may take seconds to answer; only a fault takes a minute.
        ::setenv("PIXLING_BACKEND_TIMEOUT_MS", "60000", 1);
        SetPort(port);
        Reset();
    }
    ~OnlineEnvironment() {
        Reset();
        ::unsetenv("PIXLING_BACKEND_URL");
        ::unsetenv("PIXLING_BACKEND_TIMEOUT_MS");
        ::unsetenv("PIXLING_CONFIG_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(config_, ignored);
    }
    void SetPort(int port) {
        ::setenv("PIXLING_BACKEND_URL", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
    }
    const std::filesystem::path& ConfigDir() const { return config_; }

private:
    static void Reset() {
        engine::BackendClient::UninstallForTests();
        engine::GameServices::ResetForTests();
        engine::Analytics::Shared().Clear();
    }
    static inline int counter_ = 0;
    std::filesystem::path config_;
};

// A backend of the test's own, the environment pointing at it and a save of the test's own: what
// an online test starts from (members are made in this order and undone in the reverse one).
struct OnlineSetup {
    explicit OnlineSetup(const backend::testing::TestServer::Tweak& tweak = {}) : server(tweak) {}
    backend::testing::TestServer server;
    OnlineEnvironment online{server.Port()};
    ScratchSave save;
};

// A loopback port held by the test, where nothing listens: a connection to it is refused. The
// socket is bound but never listens, so no other test on the machine is given this port while it
// is held (a port a server had a moment ago could be handed to anyone). Release() lets a server
// of the test's own take the port at once.
class ReservedPort {
public:
    // A free port of the system's choosing, or `port` (one a server of this test just left).
    explicit ReservedPort(int port = 0) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // As a server's socket does, so the connections the last server on `port` left
        // closing do not keep the port from being held.
        const int yes = 1;
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        socklen_t size = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("cannot hold a loopback port: " +
                                     std::string(std::strerror(errno)));
        }
        port_ = ntohs(address.sin_port);
    }
    ~ReservedPort() { Release(); }
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;

    int Port() const { return port_; }
    // Lets the port go, for a server of the test's own to bind it next.
    int Release() {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
        return port_;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

// Frames until `done` holds, waiting a millisecond of real time after each; false after
// `seconds` of real time, a deadline only a fault reaches (a loaded machine may take seconds to
// answer).
inline bool FramesUntil(GameScene& game, const std::function<bool()>& done, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

inline BackEndManager& Manager(GameScene& game) {
    return *game.Find<BackEndManager>();
}

}  // namespace pixling::testing
