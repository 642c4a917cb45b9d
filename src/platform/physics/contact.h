#pragma once
// What a component hears when one of its object's colliders starts touching
// another collider (OnContactBegin) or a trigger area (OnTriggerBegin).

#include <array>

#include "platform/core/math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct Contact {
    static constexpr int kMaxPoints = 2;

    Collider* collider = nullptr;       // the receiving object's own collider
    Collider* otherCollider = nullptr;  // the collider it touched
    // The body the other collider belongs to, when it has one.
    Rigidbody* otherRigidbody = nullptr;
    // The other rigidbody's object, or the other collider's object when it has none.
    // A handler that ran before may have deactivated or destroyed it: check before use.
    Object* otherObject = nullptr;
    // World contact points; none for trigger reports.
    std::array<Vec2, kMaxPoints> points{};
    int pointCount = 0;
    // Unit normal from this collider toward the other one (zero for triggers).
    Vec2 normal{};

    Vec2 Point(int index = 0) const { return points[index]; }
};

}  // namespace engine
