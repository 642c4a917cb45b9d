#pragma once
// The real cost of each frame of a run, summarised as percentiles. Runs last
// hours, so the costs go into a fixed set of logarithmic buckets rather than a
// list that grows with every frame: memory stays the same however long the run.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

struct FrameCostSummary {
    double p50 = 0;  // seconds
    double p95 = 0;
    double p99 = 0;
    double max = 0;
};

class FrameCosts {
public:
    // Each bucket spans 1% of its value, from 10 ns up to 1000 s; costs outside
    // fall into the first or last bucket.
    static constexpr double kSmallest = 1e-8;
    static constexpr double kGrowth = 1.01;
    static constexpr size_t kBuckets = 2546;

    void Add(double seconds);
    int64_t Count() const { return count_; }
    // Nearest-rank percentiles within 1% (exact for the smallest and the largest cost);
    // all zero when nothing was added.
    FrameCostSummary Summarize() const;

private:
    double Percentile(double percent) const;

    std::array<int64_t, kBuckets> counts_{};
    int64_t count_ = 0;
    double min_ = 0;
    double max_ = 0;
};

}  // namespace engine
