// Attacks on a running server, each of which must get nowhere: another player's row id, forged,
// expired and revoked tokens, SQL text in every field, a 10 MB body, a flood of failed sign-ins.
// No secret or token may reach a log line in any of them.

#include <gtest/gtest.h>

#include <cctype>

#include "server/core/server_clock.h"
#include "tests/server/test_server.h"

namespace backend::testing {
namespace {

// Percent-encodes everything but letters and digits, so the text reaches the server whole.
std::string PathPart(const std::string& text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char is outside what isalnum accepts and would give a
    // negative index into digits.
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            // High half of the byte first, then the low half: a single quote is 0x27 and becomes
            // %27, a space is 0x20 and becomes %20.
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Looks only at lines already logged, so it has to be called after the requests whose logging it
// judges.
void ExpectNoSecretsLogged(TestServer& server, const std::vector<std::string>& secrets) {
    for (const std::string& line : server.LogLines()) {
        for (const std::string& secret : secrets) {
            // An empty text is found at position 0 of any line, so without this skip it would be
            // reported as a leak everywhere.
            if (secret.empty()) continue;
            EXPECT_EQ(line.find(secret), std::string::npos) << "a secret in: " << line;
        }
    }
}

TEST(SecurityProbe, AnotherPlayersRowIdIsNotFoundAndTheRowIsUntouched) {
    TestServer server;
    const Account owner = server.SignUp();
    const Account other = server.SignUp();
    const std::string rowId =
        server.Insert(owner, "stage", {{"currentWave", 9}, {"bossLevel", 2}}).body["inDate"];
    // The row id belongs to a stage row. Under "stage" the other player gets 404, the same as for
    // a row that does not exist. Under "item" the answer is 400, because currentWave is no column
    // of that table.
    for (const char* table : {"stage", "item"}) {
        const Answer update = server.Call("PUT", std::string("/v1/tables/") + table + "/" + rowId,
                                          other.session, {{"columns", {{"currentWave", 1}}}});
        EXPECT_EQ(update.status, table == std::string("stage") ? 404 : 400) << table;
    }
    // The refused update must not have created a row for the caller either.
    EXPECT_TRUE(server.Get("/v1/tables/stage", other.session).body["rows"].empty());
    const nlohmann::json row = server.Get("/v1/tables/stage", owner.session).body["rows"][0];
    EXPECT_EQ(row["currentWave"]["N"], "9");
    // An update raises the version by one, so a version still at 1 shows that no write happened,
    // not even one that stored the same value.
    EXPECT_EQ(row["version"]["N"], "1");
    ExpectNoSecretsLogged(server, {owner.secret, owner.session, other.session, owner.identity});
}

TEST(SecurityProbe, TamperedTokensAreRefused) {
    TestServer server;
    const Account victim = server.SignUp();
    const Account attacker = server.SignUp();
    server.Insert(victim, "stage", {{"currentWave", 9}});

    // A token is header, payload and signature joined by dots. The two dot positions are what the
    // cuts below are made with.
    const std::string& t = attacker.session;
    const size_t dot1 = t.find('.');
    const size_t dot2 = t.find('.', dot1 + 1);
    // The attacker's payload rewritten to name the victim, signature kept.
    nlohmann::json payload =
        nlohmann::json::parse(*Base64UrlDecode(t.substr(dot1 + 1, dot2 - dot1 - 1)));
    // The subject claim holds the player id as decimal text, so the number is turned into a string
    // first.
    payload["sub"] = std::to_string(victim.player);
    // The first part keeps the header with its dot, and the last part starts at the second dot, so
    // only the payload between them differs from a valid token.
    const std::string renamed =
        t.substr(0, dot1 + 1) + Base64UrlEncode(payload.dump()) + t.substr(dot2);
    // The header claims that no signature is needed and the part after the last dot is empty. A
    // server that took the algorithm from the token would let it in.
    const std::string unsigned_ = Base64UrlEncode(R"({"alg":"none","typ":"JWT"})") + "." +
                                  Base64UrlEncode(payload.dump()) + ".";
    std::string flipped = t;
    // Changes the third character of the signature, and the A/B choice makes sure that it really
    // changes. The last character would be a poor pick: in unpadded Base64 some of its bits may
    // not count, so a changed text could decode to the same bytes.
    flipped[dot2 + 3] = flipped[dot2 + 3] == 'A' ? 'B' : 'A';
    // A well-formed key that is not the server's, so the token signed with it is wrong in nothing
    // but the signature.
    const TokenSigner otherKey(*ParseKey(RandomHex(32)));
    const int64_t now = ServerClock::RealMilliseconds() / 1000;
    // The claims are in order: the victim's id, the session kind and ten minutes still to run.
    const std::string foreign =
        otherKey.Sign({std::to_string(victim.player), TokenSigner::kSession, now, now + 600, "x"});
    // This one carries the server's own valid signature. It has to fail because an identity token
    // is not a session token.
    const std::string identityAsSession = victim.identity;

    // The last three have a broken shape: no dots at all, six parts instead of three, and 5000
    // characters without a dot.
    for (const std::string& forged :
         {renamed, unsigned_, flipped, foreign, identityAsSession, std::string("garbage"),
          t + "." + t, std::string(5000, 'a')}) {
        const Answer read = server.Get("/v1/tables/stage", forged);
        EXPECT_EQ(read.status, 401) << forged;
        // The status alone is not enough; the refusal must not carry the rows along.
        EXPECT_FALSE(read.body.contains("rows"));
    }
    EXPECT_EQ(server.Get("/v1/tables/stage").status, 401) << "no token at all";
    // A forged identity token does not sign anyone in.
    EXPECT_EQ(server.FederationLogin(foreign).status, 401);
}

TEST(SecurityProbe, ExpiredTokensAreRefused) {
    TestServer server;
    const Account a = server.SignUp();
    // Signs with the server's own key, so the signature is good and the expiry is left as the only
    // reason to refuse.
    const TokenSigner signer = server.Signer();
    const int64_t now = ServerClock::RealMilliseconds() / 1000;
    // Issued two hours ago and expired one second ago, so it is already past its time when the
    // first request is made.
    const std::string session =
        signer.Sign({std::to_string(a.player), TokenSigner::kSession, now - 7200, now - 1, "e1"});
    const std::string identity =
        signer.Sign({a.deviceId, TokenSigner::kIdentity, now - 7200, now - 1, "e2"});
    // Two requests with the same token: the first checks the status, the second that the message
    // names expiry as the reason.
    EXPECT_EQ(server.Get("/v1/tables/item", session).status, 401);
    EXPECT_EQ(server.Get("/v1/tables/item", session).body["message"], "the token has expired");
    EXPECT_EQ(server.FederationLogin(identity).status, 401);
    // The same claims with a future expiry pass: the expiry is what refused them.
    const std::string fresh =
        signer.Sign({std::to_string(a.player), TokenSigner::kSession, now, now + 60, "e3"});
    EXPECT_EQ(server.Get("/v1/tables/item", fresh).status, 200);
}

TEST(SecurityProbe, ARevokedTokenIsRefusedEverywhere) {
    TestServer server;
    const Account a = server.SignUp();
    // Stops the test on failure, because the refusals below prove nothing unless the sign-out went
    // through.
    ASSERT_EQ(server.Call("POST", "/v1/signout", a.session).status, 200);
    EXPECT_EQ(server.Get("/v1/tables/item", a.session).status, 401);
    EXPECT_EQ(server.Insert(a, "stage", {{"currentWave", 1}}).status, 401);
    EXPECT_EQ(server.Call("PUT", "/v1/push", a.session, {{"token", "t"}}).status, 401);
    // Signing out needs a live session too, so a second sign-out with the same token is refused
    // and not quietly repeated.
    EXPECT_EQ(server.Call("POST", "/v1/signout", a.session).status, 401);
    // Read straight from the storage: the refused push request above must not have left its token
    // behind.
    EXPECT_TRUE(server.Store().PushTokens().empty());
}

TEST(SecurityProbe, SqlTextInEveryFieldIsDataOrRefused) {
    TestServer server;
    // This player sends none of the SQL text. Their row and account are compared at the end to
    // show that no DROP or DELETE was carried out.
    const Account bystander = server.SignUp();
    server.Insert(bystander, "stage", {{"currentWave", 4}});
    const Account a = server.SignUp();
    // Each text tries to break out of a different place: a single-quoted value, a double-quoted
    // one, a bracketed value list, and a query widened to read the secret hashes.
    const std::vector<std::string> injections = {"'; DROP TABLE table_rows; --", "\" OR 1=1 --",
                                                 "1); DELETE FROM players; --",
                                                 "x' UNION SELECT secret_hash FROM devices --"};
    for (const std::string& sql : injections) {
        SCOPED_TRACE(sql);
        // The answer is 400 and not 401: a text of this shape is turned away as malformed and is
        // not treated as a wrong secret.
        EXPECT_EQ(server.DeviceSignIn(sql, sql).status, 400);
        EXPECT_EQ(server
                      .Call("POST", "/v1/federation/login", a.identity,
                            {{"federation", sql}, {"provider", "p"}})
                      .status,
                  400);
        // A provider label is stored as plain text; the login goes on normally.
        EXPECT_EQ(server
                      .Call("POST", "/v1/federation/login", a.identity,
                            {{"federation", "device"}, {"provider", sql}})
                      .status,
                  200);
        EXPECT_EQ(server
                      .Call("PUT", "/v1/federation/email", a.identity,
                            {{"email", sql + "@example.org"}, {"federation", "device"}})
                      .status,
                  400);  // spaces make it no address
        // Encoded because raw spaces and quotes would break up the request line before the server
        // could judge the text as a name.
        const std::string path = PathPart(sql);
        EXPECT_EQ(server.Get("/v1/tables/" + path, a.session).status, 404);
        // Table and column are valid here, so the request gets as far as the row id, which is
        // looked up as plain text and matches no row.
        EXPECT_EQ(
            server
                .Call("PUT", "/v1/tables/item/" + path, a.session, {{"columns", {{"pixel", "1"}}}})
                .status,
            404);
        // A column name has to be one the table knows, so here the same text is refused that the
        // insert below stores as a value.
        EXPECT_EQ(server.Insert(a, "item", {{sql, "1"}}).status, 400);
        EXPECT_EQ(server.Call("POST", "/v1/achievements/" + path, a.session).status, 404);
        EXPECT_EQ(
            server.Call("POST", "/v1/leaderboards/" + path + "/scores", a.session, {{"score", 1}})
                .status,
            404);
        // Values are kept as they came.
        const Answer stored = server.Insert(a, "item", {{"pixel", sql}});
        ASSERT_EQ(stored.status, 200);
        EXPECT_EQ(server.Call("PUT", "/v1/push", a.session, {{"token", "t" + sql}}).status, 400);
        // Event name, parameter name and parameter value are free text, so the event is accepted.
        // The count at the end relies on one event being stored per round.
        EXPECT_EQ(
            server
                .Call("POST", "/v1/analytics", a.session,
                      {{"events", {{{"name", sql}, {"time", 1}, {"parameters", {{sql, sql}}}}}}})
                .status,
            200);
    }
    const nlohmann::json rows = server.Get("/v1/tables/item", a.session).body["rows"];
    // One accepted insert per round gives four rows. A size mismatch stops here, before the loop
    // below indexes the injections.
    ASSERT_EQ(rows.size(), injections.size());
    // Rows come back oldest first, so row i belongs to injection i.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["pixel"]["S"], injections[i]);
    // Nothing else changed: the other player's row and every account are intact.
    const nlohmann::json theirs = server.Get("/v1/tables/stage", bystander.session).body["rows"];
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0]["currentWave"]["N"], "4");
    // A 200 needs the device's row and its secret hash to be still there; a device not seen before
    // would get 201.
    EXPECT_EQ(server.DeviceSignIn(bystander.deviceId, bystander.secret).status, 200);
    EXPECT_EQ(server.Store().AnalyticsCount(a.player), static_cast<int64_t>(injections.size()));
}

TEST(SecurityProbe, ATenMegabyteBodyIsRefusedAndTheServerGoesOn) {
    TestServer server;
    const Account a = server.SignUp();
    // Well-formed JSON with a known text column and only digits in it, so the size is what gets it
    // refused.
    const std::string huge =
        R"({"columns":{"pixel":")" + std::string(10 * 1024 * 1024, '7') + R"("}})";
    const Answer answer = server.CallRaw("POST", "/v1/tables/item", a.session, huge);
    // Either the 413 arrives or the server closes the connection before reading it all.
    EXPECT_TRUE(answer.status == 413 || answer.status == 0) << answer.status;
    // The same session keeps working after the refusal, and nothing of the big body was stored.
    EXPECT_TRUE(server.Get("/v1/tables/item", a.session).body["rows"].empty());
    EXPECT_EQ(server.Get("/health").status, 200);
    // Just under the limit is still taken in (and then refused for its long text, not its size).
    const std::string large = R"({"columns":{"pixel":")" + std::string(200 * 1024, '7') + R"("}})";
    EXPECT_EQ(server.CallRaw("POST", "/v1/tables/item", a.session, large).status, 400);
}

// Wrong secrets from one address for one device, until that pair is made to wait; at most
// `tries` of them. True when a 429 came.
bool GuessUntilRefused(TestServer& server, const std::string& device, int tries) {
    for (int i = 0; i < tries; ++i) {
        const Answer a = server.DeviceSignIn(device, RandomHex(32));
        if (a.status == 429) return a.body.value("message", "").find("failed") != std::string::npos;
        if (a.status != 401) return false;
    }
    return false;
}

TEST(SecurityProbe, FailedSignInsSlowTheFailingSourceAndNeverTheOwnerOrItsNeighbours) {
    TestServer server([](ServerConfig& c) {
        c.signInFailures = 3;
        c.lockoutSeconds = 900;
    });
    const Account owner = server.SignUp();
    const Account neighbour = server.SignUp();  // another player behind the same address
    // The waits double from one second, so a guesser meets one within a few quick tries.
    ASSERT_TRUE(GuessUntilRefused(server, owner.deviceId, 20));
    EXPECT_EQ(server.DeviceSignIn(owner.deviceId, owner.secret).status, 200)
        << "the owner with the right secret is never refused";
    EXPECT_EQ(server.DeviceSignIn(neighbour.deviceId, neighbour.secret).status, 200);
    EXPECT_EQ(server.DeviceSignIn(neighbour.deviceId, RandomHex(32)).status, 401)
        << "a neighbour's mistake is its own, not the guesser's wait";

    // Forged identity tokens slow the forger's source; a good token from the same address
    // still logs in.
    bool refused = false;
    for (int i = 0; i < 20 && !refused; ++i) {
        refused = server.FederationLogin("forged." + std::to_string(i) + ".token").status == 429;
    }
    EXPECT_TRUE(refused);
    const std::string identity =
        server.DeviceSignIn(neighbour.deviceId, neighbour.secret).body.value("identityToken", "");
    EXPECT_EQ(server.FederationLogin(identity).status, 200);
    ExpectNoSecretsLogged(server, {owner.secret, neighbour.secret, owner.session});
}

TEST(SecurityProbe, ABodyWithANulByteAndMoreAfterItIsRefused) {
    TestServer server;
    const Account a = server.SignUp();
    const std::string body = std::string(R"({"columns":{"currentWave":1}})") + '\0' + "{]junk";
    EXPECT_EQ(server.CallRaw("POST", "/v1/tables/stage", a.session, body).status, 400);
    EXPECT_TRUE(server.Get("/v1/tables/stage", a.session).body["rows"].empty());
}

TEST(SecurityProbe, ASessionSubjectMustBeThePlayerIdAndNothingMore) {
    TestServer server;
    const Account a = server.SignUp();
    const int64_t now = ServerClock(0).NowSeconds();
    for (const std::string& subject :
         std::vector<std::string>{std::to_string(a.player) + "x", std::to_string(a.player) + " ",
                                  " " + std::to_string(a.player), "+" + std::to_string(a.player),
                                  "0", "-1", "99999999999999999999"}) {
        const std::string token =
            server.Signer().Sign({subject, TokenSigner::kSession, now, now + 600, RandomHex(16)});
        EXPECT_EQ(server.Get("/v1/tables/stage", token).status, 401) << "'" << subject << "'";
    }
    const std::string good = server.Signer().Sign(
        {std::to_string(a.player), TokenSigner::kSession, now, now + 600, RandomHex(16)});
    EXPECT_EQ(server.Get("/v1/tables/stage", good).status, 200);
}

TEST(SecurityProbe, RequestFloodsHitTheRateLimits) {
    TestServer server([](ServerConfig& c) {
        // Sixty a minute is one request a second, with at most five at once.
        c.accountPerMinute = 60;
        c.accountBurst = 5;
    });
    const Account a = server.SignUp();
    int refused = 0;
    // The comparison adds 1 for a refused request and 0 otherwise.
    for (int i = 0; i < 10; ++i) refused += server.Get("/v1/tables/item", a.session).status == 429;
    // Of ten quick requests about five are over the burst. Asking for four leaves room for one
    // request regained while the loop runs.
    EXPECT_GE(refused, 4);
    const Account b = server.SignUp();
    // Both players come from the same address, so this passes only if the limit is kept per
    // account.
    EXPECT_EQ(server.Get("/v1/tables/item", b.session).status, 200) << "other players go on";

    // A second server with its own limits. The health request carries no token, so only the
    // address can be counted here.
    TestServer perAddress([](ServerConfig& c) {
        c.addressPerMinute = 60;
        c.addressBurst = 5;
    });
    refused = 0;
    for (int i = 0; i < 10; ++i) refused += perAddress.Get("/health").status == 429;
    EXPECT_GE(refused, 4);
}

}  // namespace
}  // namespace backend::testing
