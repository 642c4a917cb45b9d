#pragma once
// Request rate limits: a token bucket per key (an address or an account). Kept in memory by
// each server instance; thread-safe.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class RateLimiter {
public:
    // `perMinute` requests a minute with bursts of up to `burst`; 0 turns the limit off.
    RateLimiter(int perMinute, int burst) : perMinute_(perMinute), burst_(burst) {}

    bool Allow(const std::string& key, double nowSeconds);

private:
    struct Bucket {
        double tokens;
        double updated;
    };
    int perMinute_;
    int burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace backend
