/*
 * Runs a BackendServer inside the test process on a thread of its own and talks to it over HTTP.
 * The constructor returns once the server is serving and the destructor stops it and removes its
 * folder, so a test makes no start or stop call. The request helpers end in CallRaw, which turns
 * the reply into an Answer. Tests can also go around HTTP, through the storage object the server
 * was given, its database file or its key.
 */
#pragma once
// A real pixling-backend on loopback for one test: its own SQLite file in a temporary folder, a
// free port, a fresh random key, and the log lines it wrote. Helpers sign players up the way
// the game does.

#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/core/backend_server.h"
#include "server/core/server_log.h"
#include "server/core/sqlite_storage.h"
#include "server/core/token.h"

namespace backend::testing {

// A token stays empty, and player 0, when the reply was a JSON object without that field, so a
// refused sign-up shows up here and not as an exception.
struct Account {
    std::string deviceId;
    std::string secret;
    std::string identity;  // identity token
    std::string session;   // session token
    int64_t player = 0;
};

// The body is null when no answer came, and a discarded JSON value when the answer was not JSON.
struct Answer {
    int status = 0;  // 0 when no answer came
    nlohmann::json body;
};

class TestServer {
public:
    using Tweak = std::function<void(ServerConfig&)>;

    explicit TestServer(const Tweak& tweak = {})
        : dir_(std::filesystem::temp_directory_path() /
               ("pixling-backend-test-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter_++))),
          log_([this](const std::string& line) {
              // Lines can come from the server's threads while the test reads them, hence the
              // lock.
              std::lock_guard lock(mutex_);
              lines_.push_back(line);
          }) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        config_.dataDir = dir_;
        config_.port = 0;
        config_.key = *ParseKey(RandomHex(32));
        config_.threads = 4;
        config_.achievementIds = {"achievement_chicken_dinner", "achievement_harpy_time"};
        config_.leaderboardIds = {"leaderboard_wave"};
        // The tweak runs after the defaults and before storage and server are made, so it can
        // override any setting. The database stays in dir_ even if it changes dataDir.
        if (tweak) tweak(config_);
        storage_ = std::make_shared<SqliteStorage>(dir_ / "backend.db");
        server_ = std::make_unique<BackendServer>(config_, storage_, log_);
        std::string error;
        // A constructor that throws gets no destructor call, so the folder is removed here by
        // hand. The thread has not been started yet and needs no join.
        if (!server_->Bind(error)) {
            server_.reset();
            storage_.reset();
            std::filesystem::remove_all(dir_);
            throw std::runtime_error(error);
        }
        // Serve keeps its thread until the server stops. The loop below waits for it to be up, so
        // a test's first request cannot come too early.
        thread_ = std::thread([this] { server_->Serve(); });
        while (!server_->Serving()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // The order matters: Stop lets Serve return, join waits for that, and only then may the
        // server go, since the thread still uses it. The storage and its folder follow last.
        server_->Stop();
        thread_.join();
        server_.reset();
        storage_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    int Port() const { return server_->Port(); }
    const ServerConfig& Config() const { return config_; }
    Storage& Store() { return *storage_; }
    // Signs with the server's own key, so a test can make tokens itself instead of asking the
    // server for them.
    TokenSigner Signer() const { return TokenSigner(config_.key); }
    // Sets when the server last heard from the player, as its database would hold it after
    // that much silence (nothing: it never did). The server only ever moves it forward.
    void SetLastSeen(int64_t player, std::optional<int64_t> when) {
        // This is a second connection to the server's database file, because the storage would
        // refuse to move the time back.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "backend.db").c_str(), &db), SQLITE_OK);
        // The server may be writing at this moment; the update then waits up to ten seconds for
        // the lock instead of failing at once.
        sqlite3_busy_timeout(db, 10000);
        const std::string sql = "UPDATE players SET last_seen = " +
                                (when ? std::to_string(*when) : std::string("NULL")) +
                                " WHERE player_id = " + std::to_string(player);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Returns a copy, so the caller can go through it while the server adds more lines.
    std::vector<std::string> LogLines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    Answer Call(const std::string& method, const std::string& path, const std::string& token = {},
                const nlohmann::json& body = nullptr) {
        // A null body is sent as nothing at all, not as the JSON text "null".
        return CallRaw(method, path, token, body.is_null() ? std::string() : body.dump());
    }
    // The body goes out as it is, so a test can send broken JSON. Any method other than GET, POST
    // and PUT is sent as DELETE, and neither GET nor DELETE carries the body.
    Answer CallRaw(const std::string& method, const std::string& path, const std::string& token,
                   const std::string& body) {
        httplib::Client client("127.0.0.1", Port());
        // Deadlines only a fault reaches: on a loaded machine a write may wait seconds for the
        // disk, and a timed-out call would read as the server's failure.
        client.set_connection_timeout(30, 0);
        client.set_read_timeout(60, 0);
        client.set_write_timeout(60, 0);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        httplib::Result r = method == "GET" ? client.Get(path, headers)
                            : method == "POST"
                                ? client.Post(path, headers, body, "application/json")
                            : method == "PUT" ? client.Put(path, headers, body, "application/json")
                                              : client.Delete(path, headers);
        Answer answer;
        if (!r) return answer;
        answer.status = r->status;
        // Parsing is told not to throw, so a reply that is not JSON still gives the test its
        // status.
        answer.body = nlohmann::json::parse(r->body, nullptr, false);
        return answer;
    }
    Answer Get(const std::string& path, const std::string& token = {}) {
        return Call("GET", path, token);
    }

    Answer DeviceSignIn(const std::string& deviceId, const std::string& secret) {
        return Call("POST", "/v1/device/signin", {}, {{"deviceId", deviceId}, {"secret", secret}});
    }
    Answer FederationLogin(const std::string& identity) {
        return Call("POST", "/v1/federation/login", identity,
                    {{"federation", "device"}, {"provider", "pixling-desktop"}});
    }
    // A new device account, signed in and federation-logged in.
    Account SignUp() {
        // The id and secret are random, so each call makes a new player, even within one test.
        Account a{RandomHex(16), RandomHex(32), {}, {}, 0};
        a.identity = DeviceSignIn(a.deviceId, a.secret).body.value("identityToken", "");
        const Answer login = FederationLogin(a.identity);
        a.session = login.body.value("accessToken", "");
        a.player = login.body.value("player", int64_t{0});
        return a;
    }
    Answer Insert(const Account& a, const std::string& table, const nlohmann::json& columns) {
        return Call("POST", "/v1/tables/" + table, a.session, {{"columns", columns}});
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
    // The mutex and lines are declared before log_, whose callback uses them, so they are built
    // before it and destroyed after it.
    std::mutex mutex_;
    std::vector<std::string> lines_;
    ServerLog log_;
    ServerConfig config_;
    std::shared_ptr<SqliteStorage> storage_;
    std::unique_ptr<BackendServer> server_;
    std::thread thread_;
};

}  // namespace backend::testing
