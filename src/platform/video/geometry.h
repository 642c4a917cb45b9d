#pragma once
// Rectangles in pixels or screen fractions, shared by the renderer, the camera and the UI.

#include "platform/core/math.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr bool operator==(const Rect&) const = default;
    constexpr float XMax() const { return x + w; }
    constexpr float YMax() const { return y + h; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    static constexpr Rect Intersect(Rect a, Rect b) {
        float x0 = a.x > b.x ? a.x : b.x;
        float y0 = a.y > b.y ? a.y : b.y;
        float x1 = a.XMax() < b.XMax() ? a.XMax() : b.XMax();
        float y1 = a.YMax() < b.YMax() ? a.YMax() : b.YMax();
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
};

// A quad's four corners in screen pixels (y up): bottom-left, bottom-right, top-right, top-left.
struct Quad {
    Vec2 p[4];
};

}  // namespace engine
