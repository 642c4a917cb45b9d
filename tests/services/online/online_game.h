#pragma once
// The game's main scene talking to a real pixling-backend on loopback: the backend address and
// a settings folder of the test's own are set in the environment, and the frames wait a little
// real time, because the answers come from another thread.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
        SetPort(port);
        Reset();
    }
    ~OnlineEnvironment() {
        Reset();
        ::unsetenv("PIXLING_BACKEND_URL");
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

// A loopback port that nothing listens on (a server had it a moment ago).
inline int UnusedPort() {
    backend::testing::TestServer probe;
    return probe.Port();
}

// Frames until `done` holds, waiting a millisecond of real time after each; false after
// `seconds` of real time.
inline bool FramesUntil(GameScene& game, const std::function<bool()>& done, double seconds = 5) {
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
