#pragma once
// The real cost of each frame of a run, summarised as percentiles.

#include <cstddef>
#include <vector>

namespace engine {

struct FrameCostSummary {
    double p50 = 0;  // seconds
    double p95 = 0;
    double p99 = 0;
    double max = 0;
};

class FrameCosts {
public:
    void Reserve(size_t frames) { seconds_.reserve(frames); }
    void Add(double seconds) { seconds_.push_back(seconds); }
    size_t Count() const { return seconds_.size(); }
    // Nearest-rank percentiles; all zero when nothing was added.
    FrameCostSummary Summarize() const;

private:
    std::vector<double> seconds_;
};

}  // namespace engine
