#pragma once
// Surface settings shared by every collider that holds the same material:
// changing one here reaches all of them before the next physics step. Two
// touching surfaces use the geometric mean of their frictions and the larger
// bounciness.

#include <algorithm>
#include <cstdint>

namespace engine {

class PhysicsMaterial {
public:
    static constexpr float kDefaultFriction = 0.4f;

    explicit PhysicsMaterial(float friction = kDefaultFriction, float bounciness = 0)
        : friction_(std::max(0.0f, friction)), bounciness_(std::max(0.0f, bounciness)) {}

    float Friction() const { return friction_; }
    void SetFriction(float friction) {
        friction_ = std::max(0.0f, friction);
        ++version_;
    }
    // 0 keeps no speed along the contact normal, 1 keeps all of it.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness) {
        bounciness_ = std::max(0.0f, bounciness);
        ++version_;
    }
    // Grows with every change, so colliders notice without a list of holders.
    uint32_t Version() const { return version_; }

private:
    float friction_;
    float bounciness_;
    uint32_t version_ = 0;
};

}  // namespace engine
