// Analytics events made while the game is offline wait in an outbox beside the save: they
// survive the game being closed, reach the backend once it is there, stay when the backend
// fails to store them, and never pile up past the bound.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/core/log.h"
#include "tests/server/test_server.h"
#include "tests/services/online/online_game.h"

namespace pixling::testing {
namespace {

using backend::testing::TestServer;
using engine::Analytics;

Analytics& Events() {
    return Analytics::Shared();
}

int64_t PlayerOf(TestServer& server, const OnlineEnvironment& online) {
    std::ifstream identity(online.ConfigDir() / "device.json");
    const auto player = server.Store().FindPlayer(nlohmann::json::parse(identity)["deviceId"]);
    return player ? player->id : 0;
}

void LogThreeEvents() {
    Events().LogEvent(Analytics::kLevelUp, {{Analytics::kParameterLevel, "2"}});
    Events().LogEvent(Analytics::kPostScore, {{Analytics::kParameterScore, "10"}});
    Events().LogEvent(Analytics::kTutorialComplete, {});
}

// Runs SQL on the backend's own database file behind its back.
void OnBackendDatabase(TestServer& server, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.Config().dataDir / "backend.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

bool AnsweredAnalyticsWith(TestServer& server, int status) {
    for (const std::string& line : server.LogLines()) {
        if (line.find("\"/v1/analytics\"") != std::string::npos &&
            line.find("\"status\":" + std::to_string(status)) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(OnlineAnalytics, EventsMadeOfflineSurviveARestartAndReachTheBackendOnce) {
    ReservedPort away;
    OnlineEnvironment online(away.Port());
    ScratchSave save;
    {
        GameScene game(save);
        game.Frames(1);
        ASSERT_TRUE(Manager(game).WaitingForInternet);
        LogThreeEvents();
        EXPECT_EQ(Events().UnsentCount(), 3u);
        // Closed at once, perhaps with its sign-in still out: the next run must sign in anyway.
    }
    // The game is closed: the events are in the outbox file, not in memory.
    EXPECT_EQ(Events().UnsentCount(), 0u);

    const int port = away.Release();
    TestServer server([port](backend::ServerConfig& c) { c.port = port; });
    GameScene game(save);
    EXPECT_EQ(Events().UnsentCount(), 3u);
    ASSERT_TRUE(FramesUntil(game, [&] { return Events().UnsentCount() == 0; }));
    EXPECT_EQ(server.Store().AnalyticsCount(PlayerOf(server, online)), 3);
    // Nothing is sent twice.
    game.Seconds(2);
    engine::BackendClient::Shared()->WaitIdle();
    EXPECT_EQ(server.Store().AnalyticsCount(PlayerOf(server, online)), 3);
}

TEST(OnlineAnalytics, AServerErrorKeepsTheEventsForALaterTry) {
    TestServer server;
    OnlineEnvironment online(server.Port());
    ScratchSave save;
    {
        GameScene game(save);
        ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
        OnBackendDatabase(server, "ALTER TABLE analytics RENAME TO analytics_away");
        LogThreeEvents();
        ASSERT_TRUE(FramesUntil(game, [&] { return AnsweredAnalyticsWith(server, 500); }));
        game.Frames(10);
        EXPECT_EQ(Events().UnsentCount(), 3u);

        // The backend mends; the next try comes a while later, not every frame.
        OnBackendDatabase(server, "ALTER TABLE analytics_away RENAME TO analytics");
        game.Seconds(5);
        EXPECT_EQ(Events().UnsentCount(), 3u);
        game.Seconds(30);
        ASSERT_TRUE(FramesUntil(game, [&] { return Events().UnsentCount() == 0; }));
        EXPECT_EQ(server.Store().AnalyticsCount(PlayerOf(server, online)), 3);
    }
    // Nothing is sent twice after a restart.
    GameScene game(save);
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
    game.Seconds(1);
    EXPECT_EQ(Events().UnsentCount(), 0u);
    EXPECT_EQ(server.Store().AnalyticsCount(PlayerOf(server, online)), 3);
}

TEST(OnlineAnalytics, AtMostTheBoundWaitsTheOldestGoAndTheLogSaysSoOnce) {
    ReservedPort away;
    OnlineEnvironment online(away.Port());
    ScratchSave save;
    constexpr size_t kOver = 20;
    engine::Log::Capture(true);
    {
        GameScene game(save);
        for (size_t i = 0; i < Analytics::kMaxUnsent + kOver; ++i) {
            Events().LogEvent(Analytics::kPostScore,
                              {{Analytics::kParameterScore, std::to_string(i)}});
        }
        EXPECT_EQ(Events().UnsentCount(), Analytics::kMaxUnsent);
    }
    const std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    const std::string notice = "events wait for the backend; the oldest are dropped";
    const size_t first = log.find(notice);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find(notice, first + 1), std::string::npos) << "said once";

    GameScene game(save);
    ASSERT_EQ(Events().UnsentCount(), Analytics::kMaxUnsent);
    const auto waiting = Events().Unsent(Analytics::kMaxUnsent);
    EXPECT_EQ(waiting.front().Parameter(Analytics::kParameterScore), std::to_string(kOver));
    EXPECT_EQ(waiting.back().Parameter(Analytics::kParameterScore),
              std::to_string(Analytics::kMaxUnsent + kOver - 1));
}

}  // namespace
}  // namespace pixling::testing
