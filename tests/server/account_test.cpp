// Sign-in as the game does it: device account, identity token, federation login with its status
// codes, e-mail update, blocking, server time and health.

#include <gtest/gtest.h>

#include <ctime>

#include "pixling_version.h"
#include "server/core/schema.h"
#include "server/core/server_clock.h"
#include "tests/server/test_server.h"

namespace backend::testing {
namespace {

// The tests drive a running TestServer through its routes and check the status and JSON of each
// answer. Credentials form a chain: device sign-in yields an identity token, federation login
// takes that token and returns an access token, and table calls take the access token. The tests
// break this chain at different points, with a wrong secret, a missing login, a block or a
// sign-out. For the time test, ParseUtc turns the server's text into epoch seconds that can be
// compared with the machine's clock.
int64_t ParseUtc(const std::string& text) {
    std::tm tm{};
    int ms = 0;
    // All seven fields must convert, so a time without milliseconds is turned down; ms is then
    // dropped because the result is in whole seconds.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &ms) != 7) {
        // -1 lies below any present-day clock reading, so a malformed time fails the lower bounds
        // in the time test.
        return -1;
    }
    // tm counts years from 1900 and months from 0: 2024-03 becomes 124 and 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC, where mktime would apply the machine's time zone.
    return timegm(&tm);
}

TEST(BackendAccounts,
     DeviceAndFederationLoginGiveTheStatusCodesTheGameReadsAndEmailNeedsAnAccount) {
    TestServer server;
    const std::string device = RandomHex(16);
    const std::string secret = RandomHex(32);
    const Answer first = server.DeviceSignIn(device, secret);
    EXPECT_EQ(first.status, 201);
    EXPECT_EQ(server.DeviceSignIn(device, secret).status, 200);
    const std::string identity = first.body["identityToken"];
    EXPECT_EQ(first.body["expiresIn"], 600);

    const nlohmann::json email = {{"email", "player@example.org"}, {"federation", "device"}};
    // This must come before the first federation login: the identity token exists but has no
    // account behind it yet. The same call gives 200 once the login below has made one.
    const Answer unknown = server.Call("PUT", "/v1/federation/email", identity, email);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body["statusCode"], "404");
    EXPECT_EQ(unknown.body["message"], "federationId not found");

    const Answer created = server.FederationLogin(identity);
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(created.body["statusCode"], "201");
    const Answer again = server.FederationLogin(identity);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body["statusCode"], "200");
    EXPECT_EQ(again.body["player"], created.body["player"]);
    EXPECT_EQ(server.Call("PUT", "/v1/federation/email", identity, email).status, 200);

    EXPECT_EQ(server.DeviceSignIn(device, RandomHex(32)).status, 401) << "another secret";
    // The account exists by now, so a 400 here is about the body: the first varies the address,
    // the second the federation.
    for (const nlohmann::json& bad :
         {nlohmann::json{{"email", "no-at-sign"}, {"federation", "device"}},
          nlohmann::json{{"email", "a@b"}, {"federation", "google"}}}) {
        EXPECT_EQ(server.Call("PUT", "/v1/federation/email", identity, bad).status, 400) << bad;
    }
}

TEST(BackendAccounts, ABlockedPlayerGets406AtLoginAndOnEveryCall) {
    TestServer server;
    const Account a = server.SignUp();
    ASSERT_GT(a.player, 0);
    // The session was issued before the block, so the 406 on the table read shows that a block
    // also stops tokens already handed out.
    server.Store().SetBlocked(a.player, true);
    const Answer login = server.FederationLogin(a.identity);
    EXPECT_EQ(login.status, 406);
    EXPECT_EQ(login.body["statusCode"], "406");
    EXPECT_FALSE(login.body.contains("accessToken"));
    EXPECT_EQ(server.Get("/v1/tables/item", a.session).status, 406);
}

TEST(BackendAccounts, ServerTimeIsUtcAndTheTestSettingMovesIt) {
    TestServer plain;
    TestServer later([](ServerConfig& c) { c.clockOffsetSeconds = 5 * 3600; });
    // Both answers fall between the seconds read before the first asking and after the last,
    // however long a loaded machine takes to answer.
    const int64_t before = ServerClock::RealMilliseconds() / 1000;
    const Answer a = plain.Get("/v1/time");
    const Answer b = later.Get("/v1/time");
    const int64_t after = ServerClock::RealMilliseconds() / 1000;
    ASSERT_EQ(a.status, 200);
    ASSERT_EQ(b.status, 200);
    const int64_t plainTime = ParseUtc(a.body["utcTime"]);
    const int64_t laterTime = ParseUtc(b.body["utcTime"]);
    EXPECT_GE(plainTime, before);
    EXPECT_LE(plainTime, after);
    // The window moves by the same 18000 seconds as the server's clock.
    EXPECT_GE(laterTime, before + 5 * 3600);
    EXPECT_LE(laterTime, after + 5 * 3600);
    const Answer health = plain.Get("/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body["status"], "ok");
    EXPECT_EQ(health.body["schema"], LatestSchemaVersion());
    EXPECT_EQ(health.body["version"], PIXLING_VERSION);
}

TEST(BackendAccounts, SignOutRevokesTheSessionOnly) {
    TestServer server;
    const Account a = server.SignUp();
    EXPECT_EQ(server.Get("/v1/tables/item", a.session).status, 200);
    EXPECT_EQ(server.Call("POST", "/v1/signout", a.session).status, 200);
    EXPECT_EQ(server.Get("/v1/tables/item", a.session).status, 401);
    // Signing in again gives a fresh session that works.
    const Answer login = server.FederationLogin(a.identity);
    // The identity token from before the sign-out still logs in; only the access token was ended.
    EXPECT_EQ(server.Get("/v1/tables/item", login.body["accessToken"]).status, 200);
}

}  // namespace
}  // namespace backend::testing
