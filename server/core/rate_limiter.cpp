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
        std::erase_if(buckets_, [&](const auto& entry) {
            return entry.second.tokens + (now - entry.second.updated) * rate >= burst_;
        });
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{static_cast<double>(burst_), now});
    Bucket& b = it->second;
    b.tokens = std::min<double>(burst_, b.tokens + (now - b.updated) * rate);
    b.updated = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace backend
