#pragma once
// Conversions between engine values and Box2D's; used only inside this folder.

#include <box2d/box2d.h>

#include "platform/core/math.h"

namespace engine {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace engine
