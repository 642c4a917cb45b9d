#pragma once
// A collider's geometry in one frame of reference (world, or its body's own),
// with the point tests the particle system runs against it.

#include <cmath>

#include "platform/core/math.h"

namespace engine {

struct Aabb {
    Vec2 min{};
    Vec2 max{};
};

struct ColliderShape {
    enum class Kind { Box, Circle };

    Kind kind = Kind::Box;
    Vec2 center{};
    float angle = 0;     // radians; boxes only
    Vec2 halfExtents{};  // boxes only
    float radius = 0;    // circles only

    bool operator==(const ColliderShape&) const = default;

    // True when a disc of radius pad around p touches the shape.
    bool Touches(Vec2 p, float pad = 0) const {
        Vec2 d = p - center;
        if (kind == Kind::Circle) {
            float r = radius + pad;
            return d.SqrLength() <= r * r;
        }
        float c = std::cos(angle), s = std::sin(angle);
        return TouchesBoxLocal({c * d.x + s * d.y, -s * d.x + c * d.y}, pad);
    }
    // The same for a box whose rotation cosine and sine the caller keeps.
    bool TouchesBoxLocal(Vec2 local, float pad) const {
        float ex = std::fabs(local.x) - halfExtents.x;
        float ey = std::fabs(local.y) - halfExtents.y;
        if (ex > pad || ey > pad) return false;
        if (ex <= 0 || ey <= 0) return true;
        return ex * ex + ey * ey <= pad * pad;  // near a corner
    }

    Aabb Bounds() const {
        if (kind == Kind::Circle) {
            return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
        }
        float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
        Vec2 e{c * halfExtents.x + s * halfExtents.y, s * halfExtents.x + c * halfExtents.y};
        return {center - e, center + e};
    }
};

}  // namespace engine
