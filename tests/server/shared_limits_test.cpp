// Two pixling-backend processes on one database are one service to a client: the request rate
// limits of an address and of an account are shared, so a client that spreads its requests over
// both instances gets the one limit, not one per instance. Run on one SQLite file and on one
// PostgreSQL database (skipped when no PostgreSQL can run here).

#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/core/token.h"
#include "tests/server/backend_process.h"
#include "tests/server/pg_cluster.h"

namespace backend::testing {
namespace {

// A limit that refills one request a minute, so a test of any length sees at most one more.
constexpr int kBurst = 20;

struct Reply {
    int status = 0;
    nlohmann::json body;
};

Reply Call(int port, const std::string& method, const std::string& path,
           const std::string& token = {}, const nlohmann::json& body = nullptr) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(30, 0);
    client.set_read_timeout(60, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result r = method == "GET"
                            ? client.Get(path, headers)
                            : client.Post(path, headers, body.dump(), "application/json");
    Reply reply;
    if (!r) return reply;
    reply.status = r->status;
    reply.body = nlohmann::json::parse(r->body, nullptr, false);
    return reply;
}

class SharedLimitsTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pixling-shared-limits-" + std::to_string(::getpid()) + "-" + GetParam());
        std::filesystem::remove_all(dir_);
        if (GetParam() == "postgres") {
            PgCluster* cluster = PgCluster::Shared();
            if (!cluster) GTEST_SKIP() << "PostgreSQL: " << PgCluster::Reason();
            url_ = cluster->NewDatabase();
        }
    }
    void TearDown() override {
        instances_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Two instances with these settings on the test's database: PostgreSQL, or one SQLite file
    // in one data folder.
    void StartTwo(const std::vector<std::string>& settings) {
        std::vector<std::string> environment = settings;
        environment.push_back("PIXLING_BACKEND_TOKEN_KEY=" + key_);
        if (!url_.empty()) environment.push_back("PIXLING_BACKEND_DATABASE_URL=" + url_);
        const auto data = dir_ / std::to_string(started_++);
        for (int i = 0; i < 2; ++i) {
            // With PostgreSQL each has a data folder of its own: nothing is shared through it.
            instances_.push_back(std::make_unique<BackendProcess>(
                url_.empty() ? data : data / std::to_string(i), environment));
        }
    }
    int Port(int i) const { return instances_[static_cast<size_t>(i)]->Port(); }

    // Requests sent by turns to the two instances until `tries` are sent; how many were let
    // through. Anything but 200 or 429 fails the test.
    int AllowedByTurns(int tries, const std::string& path, const std::string& token = {}) {
        int allowed = 0;
        for (int i = 0; i < tries; ++i) {
            const Reply r = Call(Port(i % 2), "GET", path, token);
            EXPECT_TRUE(r.status == 200 || r.status == 429) << r.status << " " << r.body.dump();
            allowed += r.status == 200;
        }
        return allowed;
    }

    std::filesystem::path dir_;
    std::string url_;
    std::string key_ = RandomHex(32);
    int started_ = 0;
    std::vector<std::unique_ptr<BackendProcess>> instances_;
};

TEST_P(SharedLimitsTest, AnAddressGetsOneLimitAcrossTwoInstances) {
    StartTwo({"PIXLING_BACKEND_RATE_PER_ADDRESS=1",
              "PIXLING_BACKEND_RATE_BURST_PER_ADDRESS=" + std::to_string(kBurst)});
    const int allowed = AllowedByTurns(3 * kBurst, "/health");
    EXPECT_GE(allowed, kBurst) << "the burst itself is let through";
    EXPECT_LE(allowed, kBurst + 1) << "not one burst per instance";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Call(Port(i), "GET", "/health").status, 429) << "instance " << i;
    }
}

TEST_P(SharedLimitsTest, AnAccountGetsOneLimitAcrossTwoInstancesAndOthersGoOn) {
    StartTwo({"PIXLING_BACKEND_RATE_PER_ADDRESS=0", "PIXLING_BACKEND_RATE_PER_ACCOUNT=1",
              "PIXLING_BACKEND_RATE_BURST_PER_ACCOUNT=" + std::to_string(kBurst)});
    // Signed in on one instance, playing on both, as behind a load balancer.
    auto signUp = [&] {
        const Reply device = Call(Port(0), "POST", "/v1/device/signin", {},
                                  {{"deviceId", RandomHex(16)}, {"secret", RandomHex(32)}});
        const Reply login =
            Call(Port(1), "POST", "/v1/federation/login", device.body.value("identityToken", ""),
                 {{"federation", "device"}, {"provider", "pixling-desktop"}});
        return login.body.value("accessToken", "");
    };
    const std::string session = signUp();
    ASSERT_FALSE(session.empty());
    const int allowed = AllowedByTurns(3 * kBurst, "/v1/tables/stage", session);
    EXPECT_GE(allowed, kBurst);
    EXPECT_LE(allowed, kBurst + 1) << "not one burst per instance";

    const std::string other = signUp();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Call(Port(i), "GET", "/v1/tables/stage", other).status, 200)
            << "another player on instance " << i << " has a bucket of its own";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedLimitsTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace backend::testing
