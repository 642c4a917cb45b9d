#include "server/core/rate_limiter.h"

#include <algorithm>

namespace backend {
namespace {
// Entries with no refusal running are dropped when the map grows past this, so a flood of
// addresses cannot grow it without bound (what they held is lost, which only ever refuses
// sooner).
constexpr size_t kPruneAbove = 100000;
// How often the storage forgets the buckets that refilled.
constexpr double kPruneEverySeconds = 60;
}  // namespace

RateLimiter::RateLimiter(Storage& storage, int perMinute, int burst)
    : storage_(storage),
      rate_{perMinute / 60.0, std::max(1, burst)},
      take_(std::max<int64_t>(1, rate_.burst / 10)) {}

bool RateLimiter::Allow(const std::string& key, double now) {
    if (rate_.perSecond <= 0) return true;
    bool prune = false;
    {
        std::lock_guard lock(mutex_);
        Held& held = held_[key];
        if (now < held.refusedUntil) return false;
        if (held.requests > 0) {
            --held.requests;
            return true;
        }
        if (now >= nextPrune_) {
            nextPrune_ = now + kPruneEverySeconds;
            prune = true;
        }
    }
    int64_t taken = 0;
    try {
        if (prune) storage_.PruneRequestBuckets(now);
        taken = storage_.TakeRequests(key, now, rate_, take_);
    } catch (const std::exception&) {
        return true;
    }
    std::lock_guard lock(mutex_);
    if (held_.size() > kPruneAbove) Forget(now);
    Held& held = held_[key];
    if (taken <= 0) {
        // The bucket holds less than one request; it gains one within this long.
        held.refusedUntil = now + 1 / rate_.perSecond;
        return false;
    }
    held.requests += taken - 1;
    return true;
}

void RateLimiter::Forget(double now) {
    std::erase_if(held_, [&](const auto& entry) { return now >= entry.second.refusedUntil; });
}

}  // namespace backend
