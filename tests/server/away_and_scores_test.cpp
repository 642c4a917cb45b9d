// The server as the judge of time away (when it last heard from a player) and of leaderboard
// scores the game cannot reach.

#include <gtest/gtest.h>

#include "server/core/server_clock.h"
#include "tests/server/test_server.h"

namespace backend::testing {
namespace {

constexpr int64_t kHour = 3600;

int64_t Now() {
    return ServerClock(0).NowSeconds();
}

TEST(TimeAway, TheLoginTellsHowLongTheServerHasNotHeardFromThePlayer) {
    TestServer server;
    const Account a = server.SignUp();
    const Answer fresh = server.FederationLogin(a.identity);
    ASSERT_EQ(fresh.status, 200);
    EXPECT_LT(fresh.body["awaySeconds"].get<int64_t>(), 60) << "the sign-up was just now";

    // Five hours of silence, as the database would hold after the player left.
    server.Store().Seen(a.player, 0);  // never moves the time back
    EXPECT_LT(Now() - *server.Store().LastSeen(a.player), 60);
    server.SetLastSeen(a.player, Now() - 5 * kHour);
    const int64_t away = server.FederationLogin(a.identity).body["awaySeconds"].get<int64_t>();
    EXPECT_GE(away, 5 * kHour);
    EXPECT_LT(away, 5 * kHour + 60);
    // That login was heard: the next one counts from it.
    EXPECT_LT(server.FederationLogin(a.identity).body["awaySeconds"].get<int64_t>(), 60);
}

TEST(TimeAway, LeavingAndEveryAuthenticatedCallAreHeard) {
    TestServer server;
    const Account a = server.SignUp();
    server.SetLastSeen(a.player, Now() - 3 * kHour);
    EXPECT_EQ(server.Get("/v1/tables/stage", a.session).status, 200);
    EXPECT_LT(Now() - *server.Store().LastSeen(a.player), 60) << "a table read is heard";

    server.SetLastSeen(a.player, Now() - 3 * kHour);
    // Within the minute the server does not write again for ordinary calls, but leaving does.
    EXPECT_EQ(server.Call("POST", "/v1/leaving", a.session).status, 200);
    EXPECT_LT(Now() - *server.Store().LastSeen(a.player), 60);
    EXPECT_EQ(server.Call("POST", "/v1/leaving", "forged").status, 401);
}

TEST(TimeAway, APlayerTheServerNeverHeardFromHasNoTimeAway) {
    TestServer server;
    const Account a = server.SignUp();
    server.SetLastSeen(a.player, std::nullopt);
    const Answer login = server.FederationLogin(a.identity);
    ASSERT_EQ(login.status, 200);
    EXPECT_TRUE(login.body["awaySeconds"].is_null());
}

TEST(LeaderboardSanity, ScoresTheGameCannotReachAreRefusedAndLogged) {
    TestServer server([](ServerConfig& c) {
        c.lastWave = 400;
        c.wavesPerHour = 100;
    });
    const Account a = server.SignUp();
    auto submit = [&](int64_t score) {
        return server.Call("POST", "/v1/leaderboards/leaderboard_wave/scores", a.session,
                           {{"score", score}});
    };
    struct Case {
        int64_t score;
        int status;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             {401, 422, "above the content's last wave"},
             {100, 200, "a first hour's play"},
             {150, 200, "a gain the game can make"},
             {351, 422, "a jump no hour of play makes"},
             {250, 200, "the best is kept"},
         }) {
        EXPECT_EQ(submit(c.score).status, c.status) << c.score << ": " << c.why;
    }
    const Answer board = server.Get("/v1/leaderboards/leaderboard_wave", a.session);
    EXPECT_EQ(board.body["own"]["score"], 250);
    int logged = 0;
    for (const std::string& line : server.LogLines()) {
        logged += line.find("\"score_refused\"") != std::string::npos;
    }
    EXPECT_EQ(logged, 2);
}

}  // namespace
}  // namespace backend::testing
