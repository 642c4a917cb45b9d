// The per-player tables: insert gives the row id text, reads come back in the tagged form the
// cloud load reads, updates merge columns and refuse a stale version.

#include <gtest/gtest.h>

#include <ctime>

#include "server/core/server_clock.h"

#include "tests/server/test_server.h"

namespace backend::testing {
namespace {

// Covers the column kinds: text, an integer, a list of integers and a list of booleans. The pixel
// amount is text because its 30 digits do not fit a 64-bit integer.
const nlohmann::json kItem = {{"pixel", "123456789012345678901234567890"},
                              {"whitePixel", "0"},
                              {"crystal", "25"},
                              {"achieveSheet", {1, 2, 3}},
                              {"tutorialCleared", {true, false}},
                              {"lastCooked", -10}};

TEST(BackendTables, InsertThenReadBackInTheTaggedForm) {
    TestServer server;
    const Account a = server.SignUp();
    const Answer inserted = server.Insert(a, "item", kItem);
    ASSERT_EQ(inserted.status, 200);
    const std::string rowId = inserted.body["inDate"];
    EXPECT_EQ(rowId.size(), 32u);

    const Answer read = server.Get("/v1/tables/item", a.session);
    ASSERT_EQ(read.status, 200);
    ASSERT_EQ(read.body["rows"].size(), 1u);
    const nlohmann::json& row = read.body["rows"][0];
    // Each value comes wrapped in a tag for its kind: S for text, N for a number, L for a list and
    // BOOL for a boolean. Numbers are written as text inside N.
    EXPECT_EQ(row["inDate"]["S"], rowId);
    EXPECT_EQ(row["version"]["N"], "1");
    // Checked digit for digit, as a detour through a floating-point number would round it.
    EXPECT_EQ(row["pixel"]["S"], "123456789012345678901234567890");
    EXPECT_EQ(row["lastCooked"]["N"], "-10");
    // The items of a list carry their own tags, hence the second step into N.
    EXPECT_EQ(row["achieveSheet"]["L"][2]["N"], "3");
    EXPECT_EQ(row["tutorialCleared"]["L"][0]["BOOL"], true);
    EXPECT_EQ(row["tutorialCleared"]["L"][1]["BOOL"], false);

    EXPECT_EQ(server.Get("/v1/tables/stage", a.session).body["rows"].size(), 0u);
}

// Every read-back row says when it was last written, by the server's own clock, in UTC.
TEST(BackendTables, ReadBackCarriesTheServersSaveTime) {
    // Three hours is far more than the test can take, so a save time from the real clock would
    // fall well before the lower bound.
    constexpr int64_t kAhead = 3 * 3600;
    TestServer server([](ServerConfig& c) { c.clockOffsetSeconds = kAhead; });
    const Account a = server.SignUp();
    // The time is cut to whole seconds, as is the save time read back below, so the bounds can
    // include equality.
    const auto before = ServerClock::RealMilliseconds() / 1000 + kAhead;
    const std::string rowId = server.Insert(a, "stage", {{"currentWave", 3}}).body["inDate"];
    // The row is written a second time, because the save time is that of the last write and not
    // only of the insert.
    ASSERT_EQ(server
                  .Call("PUT", "/v1/tables/stage/" + rowId, a.session,
                        {{"columns", {{"currentWave", 4}}}})
                  .status,
              200);
    const auto after = ServerClock::RealMilliseconds() / 1000 + kAhead;
    const nlohmann::json row = server.Get("/v1/tables/stage", a.session).body["rows"][0];
    const std::string saved = row["savedAt"]["S"];
    // Nineteen characters for date and time, four for the point and milliseconds, one for the Z,
    // as in 2024-01-01T00:00:00.000Z.
    ASSERT_EQ(saved.size(), 24u) << saved;
    EXPECT_EQ(saved.back(), 'Z');
    // Zeroed first, because strptime fills in only the fields it reads.
    std::tm t{};
    // The format ends at the seconds; the fraction and the Z are left unread.
    ASSERT_TRUE(strptime(saved.c_str(), "%Y-%m-%dT%H:%M:%S", &t)) << saved;
    // Takes the fields as UTC. With mktime the result would shift by the time zone of the machine.
    const int64_t seconds = timegm(&t);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
}

TEST(BackendTables, UpdateMergesColumnsAndAStaleVersionIsRefusedWith412) {
    TestServer server;
    const Account a = server.SignUp();
    const std::string rowId =
        server.Insert(a, "stage", {{"currentWave", 3}, {"bossLevel", 1}}).body["inDate"];
    const std::string path = "/v1/tables/stage/" + rowId;

    // The version sent is the one the client believes the row has: 1 after the insert. The answer
    // gives the new one, 2.
    const Answer updated =
        server.Call("PUT", path, a.session, {{"columns", {{"currentWave", 7}}}, {"version", 1}});
    ASSERT_EQ(updated.status, 200);
    EXPECT_EQ(updated.body["version"], 2);
    // The same request version once more, as from a client that missed the first update.
    const Answer stale =
        server.Call("PUT", path, a.session, {{"columns", {{"currentWave", 1}}}, {"version", 1}});
    EXPECT_EQ(stale.status, 412);
    // The error body repeats the status as text, not as a number.
    EXPECT_EQ(stale.body["statusCode"], "412");
    // Without a version the write goes through (last writer wins).
    EXPECT_EQ(server.Call("PUT", path, a.session, {{"columns", {{"bossLevel", 4}}}}).status, 200);

    const nlohmann::json row = server.Get("/v1/tables/stage", a.session).body["rows"][0];
    // The stale write's 1 did not get in, and the bossLevel update left the 7 alone.
    EXPECT_EQ(row["currentWave"]["N"], "7");
    EXPECT_EQ(row["bossLevel"]["N"], "4");
    // One for the insert and one for each of the two accepted updates; the refused one does not
    // count.
    EXPECT_EQ(row["version"]["N"], "3");
}

TEST(BackendTables, BadTablesColumnsAndValuesAreRefusedAndNothingIsStored) {
    TestServer server;
    const Account a = server.SignUp();
    struct Case {
        std::string table;
        nlohmann::json body;
        int status;
    };
    // An unknown table gives 404, while a known table with a bad body gives 400. The last two
    // cases are an empty column set and a body that has no columns at all.
    const std::vector<Case> cases = {
        {"inventory", {{"columns", {{"pixel", "1"}}}}, 404},
        {"item", {{"columns", {{"currentWave", 1}}}}, 400},          // a column of another table
        {"item", {{"columns", {{"pixel", 5}}}}, 400},                // a number where text goes
        {"item", {{"columns", {{"achieveSheet", {1, "2"}}}}}, 400},  // a text in an int list
        {"item", {{"columns", {{"tutorialCleared", {1}}}}}, 400},    // an int in a bool list
        {"stage", {{"columns", {{"currentWave", 1.5}}}}, 400},
        {"stage", {{"columns", nlohmann::json::object()}}, 400},
        {"stage", {{"rows", 1}}, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server.Call("POST", "/v1/tables/" + c.table, a.session, c.body).status, c.status)
            << c.table << " " << c.body;
    }
    EXPECT_EQ(server.CallRaw("POST", "/v1/tables/item", a.session, "{not json").status, 400);
    // Well-formed JSON, but a hundred arrays deep; it too has to end in an ordinary 400.
    EXPECT_EQ(server
                  .CallRaw("POST", "/v1/tables/item", a.session,
                           std::string(100, '[') + std::string(100, ']'))
                  .status,
              400);
    // Both tables are read, so a refused insert that still stored something would show up here.
    for (const char* table : {"item", "stage"}) {
        EXPECT_EQ(server.Get(std::string("/v1/tables/") + table, a.session).body["rows"].size(),
                  0u);
    }
}

TEST(BackendServices, PushAchievementsLeaderboardAndAnalytics) {
    TestServer server;
    const Account a = server.SignUp();
    const Account b = server.SignUp();
    const Account c = server.SignUp();

    EXPECT_EQ(server.Call("PUT", "/v1/push", a.session, {{"token", "device-token-1"}}).status, 200);
    EXPECT_EQ(server.Call("PUT", "/v1/push", b.session, {{"token", "device-token-2"}}).status, 200);
    EXPECT_EQ(server.Call("DELETE", "/v1/push", b.session).status, 200);
    // Read from the storage itself. Two tokens were registered and one was deleted, so only the
    // first player's is left.
    const auto push = server.Store().PushTokens();
    ASSERT_EQ(push.size(), 1u);
    EXPECT_EQ(push[0].player, a.player);
    EXPECT_EQ(push[0].token, "device-token-1");

    const std::string unlock = "/v1/achievements/achievement_chicken_dinner";
    EXPECT_EQ(server.Call("POST", unlock, a.session).body["unlocked"], true);
    // Unlocking again is no error: the request answers normally and reports that nothing new was
    // unlocked.
    EXPECT_EQ(server.Call("POST", unlock, a.session).body["unlocked"], false);
    // The server accepts only achievement names it knows, while the storage below it takes any
    // text.
    EXPECT_EQ(server.Call("POST", "/v1/achievements/achievement_unknown", a.session).status, 404);
    EXPECT_EQ(server.Get("/v1/achievements", a.session).body["achievements"],
              nlohmann::json({"achievement_chicken_dinner"}));
    EXPECT_TRUE(server.Get("/v1/achievements", b.session).body["achievements"].empty());

    auto score = [&](const Account& who, int64_t s) {
        return server.Call("POST", "/v1/leaderboards/leaderboard_wave/scores", who.session,
                           {{"score", s}});
    };
    EXPECT_EQ(score(a, 12).body["best"], 12);
    EXPECT_EQ(score(a, 5).body["best"], 12) << "the best score stays";
    score(b, 30);
    score(c, 12);
    // A negative score is refused as a bad value; the next request fails with 404 for its unknown
    // leaderboard.
    EXPECT_EQ(score(a, -1).status, 400);
    EXPECT_EQ(
        server.Call("POST", "/v1/leaderboards/other/scores", a.session, {{"score", 1}}).status,
        404);
    // Three players have scores, 30, 12 and 12, but only two entries are asked for. The caller's
    // own place comes separately, so it is there even when the list leaves them out.
    const Answer board = server.Get("/v1/leaderboards/leaderboard_wave?top=2", c.session);
    ASSERT_EQ(board.status, 200);
    ASSERT_EQ(board.body["entries"].size(), 2u);
    EXPECT_EQ(board.body["entries"][0]["player"], b.player);
    EXPECT_EQ(board.body["entries"][0]["rank"], 1);
    // Two players are tied for this entry, so the test checks score and rank but not whose it is.
    EXPECT_EQ(board.body["entries"][1]["score"], 12);
    EXPECT_EQ(board.body["entries"][1]["rank"], 2);
    EXPECT_EQ(board.body["own"]["rank"], 2) << "equal scores share a rank";
    EXPECT_EQ(board.body["own"]["score"], 12);
    // Asking for zero entries is refused and not answered with an empty list.
    EXPECT_EQ(server.Get("/v1/leaderboards/leaderboard_wave?top=0", c.session).status, 400);

    const nlohmann::json events = {
        {"events",
         {{{"name", "level_up"}, {"time", 100}, {"parameters", {{"level", 3}}}},
          {{"name", "post_score"}, {"time", 101}, {"parameters", {{"score", 12}}}}}}};
    EXPECT_EQ(server.Call("POST", "/v1/analytics", a.session, events).status, 200);
    EXPECT_EQ(server.Store().AnalyticsCount(a.player), 2);
    // With ids, a resend after a lost answer is taken (the client may forget the events) but
    // stored once.
    const nlohmann::json withId = {
        {"events", {{{"name", "level_up"}, {"time", 102}, {"id", "0123abcdef"}}}}};
    // The same request is sent twice. The stored number is 1 both times, since it tells the client
    // what it may forget; only the duplicates number shows that the second was already known.
    for (int duplicates : {0, 1}) {
        const auto answer = server.Call("POST", "/v1/analytics", a.session, withId);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body["stored"], 1);
        EXPECT_EQ(answer.body["duplicates"], duplicates);
    }
    // Two events without id from before plus one with an id, which the resend did not add again.
    EXPECT_EQ(server.Store().AnalyticsCount(a.player), 3);
    // An id may not be empty, a number, hold a space or be 65 characters long. An event without id
    // has to leave the field out, although the storage itself takes an empty text as no id.
    for (const nlohmann::json& id : {nlohmann::json(""), nlohmann::json(7), nlohmann::json("a b"),
                                     nlohmann::json(std::string(65, 'a'))}) {
        EXPECT_EQ(server
                      .Call("POST", "/v1/analytics", a.session,
                            {{"events", {{{"name", "x"}, {"time", 1}, {"id", id}}}}})
                      .status,
                  400)
            << id;
    }
    // The parameter value is a list here and is refused, while the plain numbers sent further up
    // were accepted.
    EXPECT_EQ(server
                  .Call("POST", "/v1/analytics", a.session,
                        {{"events", {{{"name", "x"}, {"time", 1}, {"parameters", {{"k", {1}}}}}}}})
                  .status,
              400);
}

}  // namespace
}  // namespace backend::testing
