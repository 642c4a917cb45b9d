#pragma once
// Colour along a particle's life, from 0 (born) to 1 (dies), by keys.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct ColorKey {
    float time = 0;  // 0..1 of the life
    Color color;
};

class ColorGradient {
public:
    ColorGradient() = default;
    ColorGradient(Color start, Color end) : keys_{{0, start}, {1, end}} {}
    explicit ColorGradient(std::vector<ColorKey> keys) : keys_(std::move(keys)) {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    }

    // White when there are no keys; the end keys hold beyond their times.
    Color Evaluate(float t) const {
        if (keys_.empty()) return Color::White();
        if (t <= keys_.front().time) return keys_.front().color;
        for (size_t i = 1; i < keys_.size(); ++i) {
            if (t <= keys_[i].time) {
                const ColorKey& a = keys_[i - 1];
                const ColorKey& b = keys_[i];
                float span = b.time - a.time;
                return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
            }
        }
        return keys_.back().color;
    }
    const std::vector<ColorKey>& Keys() const { return keys_; }

private:
    std::vector<ColorKey> keys_;
};

}  // namespace engine
