#pragma once
// What an operator watches, in the Prometheus text format (GET /metrics): requests by route and
// status, a latency histogram, open and refused connections, storage errors and sign-in
// backoffs. Thread-safe; counters only grow.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace backend {

class Metrics {
public:
    // `route` is the route's pattern name ("/v1/tables/{table}"), never the raw path, so the
    // number of series stays bounded.
    void Request(const std::string& route, int status, double seconds);
    void ConnectionOpened() { ++openConnections_; }
    void ConnectionClosed() { --openConnections_; }
    void ConnectionRefused(const std::string& reason);
    void StorageError() { ++storageErrors_; }
    void SignInBackoff() { ++signInBackoffs_; }

    int64_t OpenConnections() const { return openConnections_; }
    std::string Text() const;

private:
    static constexpr std::array<double, 12> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.02, 0.05,
                                                        0.1,   0.25,   0.5,   1,    2.5,  10};
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, int64_t> requests_;
    std::array<int64_t, kBuckets.size()> bucketCounts_{};
    int64_t latencyCount_ = 0;
    double latencySum_ = 0;
    std::map<std::string, int64_t> refused_;
    std::atomic<int64_t> openConnections_{0};
    std::atomic<int64_t> storageErrors_{0};
    std::atomic<int64_t> signInBackoffs_{0};
};

}  // namespace backend
