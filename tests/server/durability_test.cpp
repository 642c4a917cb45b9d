// What the server acknowledged survives the server being killed: players write their rows while
// the pixling-backend process is ended with SIGKILL; after a restart on the same data every row
// holds at least the last write each player was answered 200 for (and at most the one write
// that was on its way when the process died).

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/core/token.h"
#include "tests/server/backend_process.h"

namespace backend::testing {
namespace {

struct Reply {
    int status = 0;
    nlohmann::json body;
};

Reply Call(int port, const std::string& method, const std::string& path, const std::string& token,
           const nlohmann::json& body = nullptr) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(30, 0);
    client.set_read_timeout(60, 0);
    client.set_write_timeout(60, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result r = method == "GET" ? client.Get(path, headers)
                        : method == "PUT"
                            ? client.Put(path, headers, body.dump(), "application/json")
                            : client.Post(path, headers, body.dump(), "application/json");
    Reply reply;
    if (!r) return reply;
    reply.status = r->status;
    reply.body = nlohmann::json::parse(r->body, nullptr, false);
    return reply;
}

struct Writer {
    std::string session;
    std::string rowId;
    std::atomic<int64_t> acknowledged{0};  // the last wave answered 200
};

TEST(BackendDurability, EveryAcknowledgedWriteSurvivesAKill) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pixling-durability-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Limits off: the players all come from 127.0.0.1 and write as fast as they are answered.
    const std::vector<std::string> environment = {
        "PIXLING_BACKEND_TOKEN_KEY=" + RandomHex(32), "PIXLING_BACKEND_RATE_PER_ADDRESS=0",
        "PIXLING_BACKEND_RATE_PER_ACCOUNT=0", "PIXLING_BACKEND_SESSION_TOKEN_SECONDS=86400"};
    constexpr int kPlayers = 8;
    std::vector<std::unique_ptr<Writer>> writers;
    auto server = std::make_unique<BackendProcess>(dir, environment);
    for (int i = 0; i < kPlayers; ++i) {
        auto w = std::make_unique<Writer>();
        const Reply device = Call(server->Port(), "POST", "/v1/device/signin", {},
                                  {{"deviceId", RandomHex(16)}, {"secret", RandomHex(32)}});
        const Reply login = Call(server->Port(), "POST", "/v1/federation/login",
                                 device.body.value("identityToken", ""),
                                 {{"federation", "device"}, {"provider", "pixling-desktop"}});
        w->session = login.body.value("accessToken", "");
        w->rowId = Call(server->Port(), "POST", "/v1/tables/stage", w->session,
                        {{"columns", {{"currentWave", 0}}}})
                       .body.value("inDate", "");
        ASSERT_FALSE(w->rowId.empty());
        writers.push_back(std::move(w));
    }

    // Each player writes wave after wave until its server is gone.
    const int port = server->Port();
    std::atomic<int64_t> total{0};
    std::atomic<int> stopped{0};
    std::vector<std::thread> threads;
    for (auto& w : writers) {
        threads.emplace_back([&, w = w.get()] {
            for (int64_t wave = 1;; ++wave) {
                const Reply r = Call(port, "PUT", "/v1/tables/stage/" + w->rowId, w->session,
                                     {{"columns", {{"currentWave", wave}}}});
                if (r.status != 200) {
                    ++stopped;
                    return;
                }
                w->acknowledged = wave;
                ++total;
            }
        });
    }
    // Killed in the middle of the writing, once a good number were answered; writers that all
    // stop before, or two minutes without that many answers, are a fault.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (total < 400 && stopped < kPlayers && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server->Kill();
    for (auto& t : threads) t.join();
    ASSERT_GE(total.load(), 400) << "the writes stopped before the kill";

    server = std::make_unique<BackendProcess>(dir, environment);
    for (const auto& w : writers) {
        const Reply read = Call(server->Port(), "GET", "/v1/tables/stage", w->session);
        ASSERT_EQ(read.status, 200) << read.body.dump();
        ASSERT_EQ(read.body["rows"].size(), 1u);
        const int64_t kept =
            std::stoll(read.body["rows"][0]["currentWave"]["N"].get<std::string>());
        EXPECT_GE(kept, w->acknowledged.load()) << "an acknowledged write was lost";
        EXPECT_LE(kept, w->acknowledged.load() + 1) << "only the write on its way may be extra";
    }
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace backend::testing
