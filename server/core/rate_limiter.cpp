/*
 * Counts requests and failed sign-ins per key, in two classes that each guard their map with their
 * own mutex. Callers pass in the time, in the same unit on every call, since refills and windows
 * come from differences between calls.
 */
#include "server/core/rate_limiter.h"

#include <algorithm>

namespace backend {
namespace {
// Idle entries are dropped when a map grows past this, so a flood of addresses cannot grow it
// without bound.
constexpr size_t kPruneAbove = 100000;
}  // namespace

bool RateLimiter::Allow(const std::string& key, double now) {
    if (perMinute_ <= 0) return true;
    const double rate = perMinute_ / 60.0;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kPruneAbove) {
        // A bucket that would be full by now acts just like a fresh one, so dropping it changes no
        // answer.
        std::erase_if(buckets_, [&](const auto& entry) {
            return entry.second.tokens + (now - entry.second.updated) * rate >= burst_;
        });
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{static_cast<double>(burst_), now});
    Bucket& b = it->second;
    // Refills for the time passed, up to the burst: at 1200 a minute that is 20 tokens a second.
    b.tokens = std::min<double>(burst_, b.tokens + (now - b.updated) * rate);
    b.updated = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

int64_t SignInLockout::LockedFor(const std::string& key, int64_t now) {
    if (failures_ <= 0) return 0;
    std::lock_guard lock(mutex_);
    const auto it = records_.find(key);
    if (it == records_.end() || it->second.lockedUntil <= now) return 0;
    return it->second.lockedUntil - now;
}

void SignInLockout::Failed(const std::string& key, int64_t now) {
    if (failures_ <= 0) return;
    std::lock_guard lock(mutex_);
    if (records_.size() > kPruneAbove) {
        std::erase_if(records_, [&](const auto& entry) {
            return entry.second.lockedUntil <= now && entry.second.windowStart + window_ <= now;
        });
    }
    Record& r = records_[key];
    if (r.windowStart + window_ <= now) {
        r.count = 0;
        r.windowStart = now;
    }
    // Reaching the limit locks the key and restarts the count, so after the lock it again takes
    // the full number of failures.
    if (++r.count >= failures_) {
        r.lockedUntil = now + lock_;
        r.count = 0;
        r.windowStart = now;
    }
}

void SignInLockout::Succeeded(const std::string& key) {
    std::lock_guard lock(mutex_);
    records_.erase(key);
}

}  // namespace backend
