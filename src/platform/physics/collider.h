#pragma once
// Box and circle colliders. A collider joins the rigidbody on its own object or
// the nearest ancestor; without one it is a fixed body of its own that follows
// its object's transform. Offsets and sizes are in the object's local units and
// follow its scale.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_material.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

// A reference to a collider held outside the physics world (trigger volumes of
// an emitter): it reads null once the collider is gone, and is never left dangling.
class ColliderRef {
public:
    ColliderRef() = default;
    Collider* Get() const { return alive_.expired() ? nullptr : collider_; }

private:
    friend class Collider;
    ColliderRef(Collider* collider, std::weak_ptr<const bool> alive)
        : collider_(collider), alive_(std::move(alive)) {}

    Collider* collider_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

class Collider : public Component {
public:
    ~Collider() override;

    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // A trigger reports what enters it (OnTriggerBegin) and blocks nothing.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // Shared material; null means the default surface (friction 0.4, no bounce).
    const std::shared_ptr<PhysicsMaterial>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<PhysicsMaterial> material);
    float Friction() const;
    float Bounciness() const;

    // The body this collider moves with, or null for a fixed collider.
    Rigidbody* AttachedRigidbody() const { return attached_; }
    int Layer() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // Live: enabled, its object active, and part of the physics world.
    bool IsLive() const { return registered_; }
    // Current geometry in world space.
    ColliderShape WorldShape() const;
    bool OverlapPoint(Vec2 world) const { return WorldShape().Touches(world); }
    ColliderRef Ref() { return {this, alive_}; }

protected:
    Collider() = default;
    // The shape under the given placement of the collider's object.
    virtual ColliderShape ShapeUnder(const Affine& placement) const = 0;
    // Pushes a changed size or offset to the body now.
    void GeometryChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld& World();
    Rigidbody* FindRigidbody() const;
    // Places the fixture on the right body, making the body when needed.
    void Attach();
    void DropFixture();
    void DropOwnBody();
    // Brings the fixture up to date with the transform, layer and material.
    void Sync();
    ColliderShape LocalShape() const;
    float Density() const;
    void ApplyFilter();
    void ApplyMaterial();

    Vec2 offset_{};
    bool trigger_ = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    std::shared_ptr<PhysicsMaterial> material_;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // fixed body when no rigidbody carries this collider
    b2Fixture* fixture_ = nullptr;
    ColliderShape appliedShape_{};
    Vec2 ownBodyPosition_{};
    float ownBodyRotation_ = 0;
    int appliedLayer_ = -1;
    uint32_t appliedFilterVersion_ = 0;
    const PhysicsMaterial* appliedMaterial_ = nullptr;
    uint32_t appliedMaterialVersion_ = 0;
    bool needsAttach_ = false;
    bool registered_ = false;  // in the world's list, between enable and disable
    size_t worldIndex_ = 0;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {});

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    ColliderShape ShapeUnder(const Affine& placement) const override;

private:
    Vec2 size_;
};

class CircleCollider final : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f, Vec2 offset = {});

    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ColliderShape ShapeUnder(const Affine& placement) const override;

private:
    float radius_;
};

}  // namespace engine
