#include "platform/app/frame_costs.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameCostSummary FrameCosts::Summarize() const {
    FrameCostSummary summary;
    if (seconds_.empty()) return summary;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double percent) {
        size_t n = sorted.size();
        size_t index = static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(n)));
        return sorted[std::clamp<size_t>(index, 1, n) - 1];
    };
    summary.p50 = rank(50);
    summary.p95 = rank(95);
    summary.p99 = rank(99);
    summary.max = sorted.back();
    return summary;
}

}  // namespace engine
