#pragma once
// Request rate limits: a token bucket per key (an address or an account), kept in the storage so
// that every instance on one database takes from the same bucket. Asking the storage for each
// request would cost a write per request, so an instance takes a few requests at a time and
// hands them out from memory; what it took is gone from the shared bucket, so all instances
// together never allow more than the one limit. A refused key is refused from memory until the
// bucket can next hold a request. Thread-safe.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/core/storage.h"

namespace backend {

class RateLimiter {
public:
    // `perMinute` requests a minute with bursts of up to `burst`; 0 turns the limit off.
    RateLimiter(Storage& storage, int perMinute, int burst);

    // False when the key is over its rate. A storage failure lets the request through: the
    // request itself then meets the failure and is answered for it.
    bool Allow(const std::string& key, double nowSeconds);

    // Requests taken from the shared bucket at a time: a tenth of the burst, so one instance
    // holds little that another could have used.
    int64_t TakeAtOnce() const { return take_; }

private:
    // Held requests never expire: a deadline would make every key that started together take
    // again together. What one instance holds is at most a tenth of a burst, already gone from
    // the shared bucket, so the long-run rate stays the limit's.
    struct Held {
        int64_t requests = 0;  // taken from the shared bucket and not yet handed out
        double refusedUntil = 0;
    };
    void Forget(double now);

    Storage& storage_;
    RequestRate rate_;
    int64_t take_;
    std::mutex mutex_;
    std::unordered_map<std::string, Held> held_;
    double nextPrune_ = 0;
};

}  // namespace backend
