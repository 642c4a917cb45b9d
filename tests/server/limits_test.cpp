// What a public server meets first: many open connections, slow and idle ones, huge headers,
// one address opening too many. Each limit answers with its status, is counted in the metrics
// and logged once per address and minute, and the players behind normal connections are served.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/server/raw_connection.h"
#include "tests/server/test_server.h"

namespace backend::testing {
namespace {

const std::string kHealth = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";

int CountLines(TestServer& server, const std::string& text) {
    int count = 0;
    for (const std::string& line : server.LogLines()) count += line.find(text) != std::string::npos;
    return count;
}

TEST(ServerLimits, OpenKeptAliveConnectionsDoNotHoldTheThreads) {
    TestServer server([](ServerConfig& c) {
        c.threads = 2;
        c.addressPerMinute = 0;  // every connection comes from 127.0.0.1
    });
    // Far more players with an open connection than threads: each has asked once and waits.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(idle.back()->Send(kHealth));
        ASSERT_EQ(StatusOf(idle.back()->Read(30)), 200) << "connection " << i;
    }
    const Account a = server.SignUp();
    EXPECT_FALSE(a.session.empty());
    EXPECT_EQ(server.Insert(a, "stage", {{"currentWave", 3}}).status, 200);
    // And each kept connection is still served on its next request.
    for (auto& c : idle) {
        ASSERT_TRUE(c->Send(kHealth));
        EXPECT_EQ(StatusOf(c->Read(30)), 200);
    }
}

TEST(ServerLimits, ARequestThatTricklesInIsCutByTheWholeRequestTime) {
    TestServer server([](ServerConfig& c) { c.requestSeconds = 1; });
    RawConnection slow(server.Port());
    ASSERT_TRUE(slow.Send("GET /health HTTP/1.1\r\n"));
    // One header byte after another, each well within any per-byte timeout, never ending.
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (answer.empty() && std::chrono::steady_clock::now() < deadline) {
        if (!slow.Send("X")) break;
        answer = slow.Read(0.2);
    }
    if (answer.empty()) answer = slow.Read(5);
    EXPECT_EQ(StatusOf(answer), 408) << answer;
    EXPECT_TRUE(slow.ClosedByServerWithin(30));
    EXPECT_EQ(server.Get("/health").status, 200);
}

TEST(ServerLimits, HugeOrCountlessHeadersAreRefusedWith431) {
    TestServer server;
    struct Case {
        const char* what;
        std::string headers;
    };
    const std::vector<Case> cases = {
        {"64 KB in 8 KB lines",
         [] {
             std::string h;
             for (int i = 0; i < 8; ++i)
                 h += "X-Big-" + std::to_string(i) + ": " + std::string(8 * 1024, 'a') + "\r\n";
             return h;
         }()},
        {"200 short lines",
         [] {
             std::string h;
             for (int i = 0; i < 200; ++i) h += "X-" + std::to_string(i) + ": 1\r\n";
             return h;
         }()},
    };
    for (const Case& c : cases) {
        RawConnection connection(server.Port());
        connection.Send("GET /health HTTP/1.1\r\nHost: x\r\n" + c.headers + "\r\n");
        EXPECT_EQ(StatusOf(connection.Read(30)), 431) << c.what;
        EXPECT_TRUE(connection.ClosedByServerWithin(30)) << c.what;
    }
    EXPECT_EQ(server.Get("/health").status, 200);
}

TEST(ServerLimits, AnIdleKeptAliveConnectionIsClosed) {
    TestServer server([](ServerConfig& c) { c.idleSeconds = 1; });
    RawConnection connection(server.Port());
    ASSERT_TRUE(connection.Send(kHealth));
    ASSERT_EQ(StatusOf(connection.Read(30)), 200);
    EXPECT_TRUE(connection.ClosedByServerWithin(60));
}

TEST(ServerLimits, OneAddressGetsNoMoreConnectionsThanAllowedAndIsLoggedOncePerMinute) {
    TestServer server([](ServerConfig& c) { c.connectionsPerAddress = 3; });
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(held.back()->Send(kHealth));
        ASSERT_EQ(StatusOf(held.back()->Read(30)), 200);
    }
    for (int i = 0; i < 5; ++i) {
        RawConnection extra(server.Port());
        extra.Send(kHealth);
        const std::string answer = extra.Read(30);
        EXPECT_EQ(StatusOf(answer), 429) << answer;
        EXPECT_NE(answer.find("Retry-After"), std::string::npos);
    }
    held.pop_back();  // one closes: a new one is let in once the server has seen it go
    // Half a minute is a fault, and keeps the refusals within the minute of one log line.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (status != 200 && std::chrono::steady_clock::now() < deadline) {
        RawConnection next(server.Port());
        next.Send(kHealth);
        status = StatusOf(next.Read(30));
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(status, 200);
    EXPECT_EQ(CountLines(server, "\"connections_per_address\""), 1);
}

TEST(ServerLimits, TheMetricsCountRequestsByRouteRefusalsAndOpenConnections) {
    TestServer server([](ServerConfig& c) { c.connectionsPerAddress = 50; });
    const Account a = server.SignUp();
    server.Insert(a, "stage", {{"currentWave", 1}});
    {
        RawConnection big(server.Port());
        big.Send("GET /health HTTP/1.1\r\n" + std::string(20000, 'x') + "\r\n\r\n");
        ASSERT_EQ(StatusOf(big.Read(30)), 431);
    }
    httplib::Client client("127.0.0.1", server.Port());
    const auto r = client.Get("/metrics");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_NE(r->get_header_value("Content-Type").find("text/plain"), std::string::npos);
    for (const char* line :
         {"pixling_requests_total{route=\"/v1/device/signin\",status=\"201\"} 1",
          "pixling_requests_total{route=\"/v1/tables/{table}\",status=\"200\"} 1",
          "pixling_request_duration_seconds_bucket{le=\"+Inf\"}", "pixling_open_connections ",
          "pixling_refused_total{reason=\"header_bytes\"} 1", "pixling_storage_errors_total 0",
          "pixling_signin_backoffs_total 0"}) {
        EXPECT_NE(r->body.find(line), std::string::npos) << line << "\n" << r->body;
    }
}

}  // namespace
}  // namespace backend::testing
