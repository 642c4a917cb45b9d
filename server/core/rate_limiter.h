#pragma once
// Request rate limits (a token bucket per key: an address or an account) and the lockout after
// repeated failed sign-ins. Kept in memory by each server instance; thread-safe.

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

class SignInLockout {
public:
    // After `failures` failed sign-ins within `windowSeconds`, the key is locked for
    // `lockSeconds`; 0 failures turns the lockout off.
    SignInLockout(int failures, int windowSeconds, int lockSeconds)
        : failures_(failures), window_(windowSeconds), lock_(lockSeconds) {}

    // Seconds the key stays locked; 0 when it is not.
    int64_t LockedFor(const std::string& key, int64_t now);
    void Failed(const std::string& key, int64_t now);
    void Succeeded(const std::string& key);

private:
    struct Record {
        int count = 0;
        int64_t windowStart = 0;
        int64_t lockedUntil = 0;
    };
    int failures_;
    int window_;
    int lock_;
    std::mutex mutex_;
    std::unordered_map<std::string, Record> records_;
};

}  // namespace backend
