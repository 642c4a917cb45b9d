#include "platform/app/frame_costs.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const double kLogGrowth = std::log(FrameCosts::kGrowth);

size_t BucketOf(double seconds) {
    if (!(seconds > FrameCosts::kSmallest)) return 0;  // also a NaN
    const double index = std::log(seconds / FrameCosts::kSmallest) / kLogGrowth;
    return std::min(FrameCosts::kBuckets - 1, static_cast<size_t>(index));
}

// The middle of a bucket on the logarithmic scale: at most half a percent from any cost in it.
double MiddleOf(size_t bucket) {
    return FrameCosts::kSmallest * std::pow(FrameCosts::kGrowth, static_cast<double>(bucket) + 0.5);
}

}  // namespace

void FrameCosts::Add(double seconds) {
    seconds = std::max(0.0, seconds);
    ++counts_[BucketOf(seconds)];
    min_ = count_ == 0 ? seconds : std::min(min_, seconds);
    max_ = count_ == 0 ? seconds : std::max(max_, seconds);
    ++count_;
}

double FrameCosts::Percentile(double percent) const {
    const int64_t rank = std::clamp<int64_t>(
        static_cast<int64_t>(std::ceil(percent / 100.0 * static_cast<double>(count_))), 1, count_);
    int64_t seen = 0;
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
        seen += counts_[bucket];
        if (seen < rank) continue;
        // The end buckets also hold every cost beyond the range; their bounds are the known ones.
        if (bucket == 0) return min_;
        if (bucket == kBuckets - 1) return max_;
        return std::clamp(MiddleOf(bucket), min_, max_);
    }
    return max_;
}

FrameCostSummary FrameCosts::Summarize() const {
    FrameCostSummary summary;
    if (count_ == 0) return summary;
    summary.p50 = Percentile(50);
    summary.p95 = Percentile(95);
    summary.p99 = Percentile(99);
    summary.max = max_;
    return summary;
}

}  // namespace engine
