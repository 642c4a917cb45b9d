#pragma once
// A simulated body. The body starts where the object's transform is, follows
// the transform whenever the game moves it (a teleport that keeps velocity)
// and writes its position and rotation back after every physics step.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody final : public Component {
public:
    explicit Rigidbody(BodyType type = BodyType::Dynamic);
    ~Rigidbody() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's mass whatever the size of its colliders.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Continuous collision so fast bodies do not pass through thin colliders.
    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    // A body that may not sleep keeps meeting bodies that have come to rest (a pickup that
    // appears on a resting body still reports the touch).
    bool SleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // A force acting over the next physics step: after it, the velocity has
    // changed by force / mass x step (before drag).
    void AddForce(Vec2 force);
    // An instant change of momentum: the velocity changes by impulse / mass now.
    void AddImpulse(Vec2 impulse);

    // Position of the body as the physics world sees it.
    Vec2 Position() const;
    const std::vector<Collider*>& Colliders() const { return colliders_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    PhysicsWorld& World();
    b2Body* EnsureBody();
    void DestroyBody();
    // Before a step: follow a transform the game moved, settle the mass.
    void SyncTransform();
    void SyncMass();
    // After a step: hand the simulated pose to the transform.
    void WriteBack();
    void RememberTransform();

    BodyType type_;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool bullet_ = false;
    bool sleepingAllowed_ = true;
    bool freezeRotation_ = false;
    // Kept while there is no body yet (inactive object) and handed over at creation.
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
    Vec2 pendingForce_{};

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    Vec2 knownPosition_{};
    float knownRotation_ = 0;
    bool massDirty_ = true;
    size_t worldIndex_ = 0;
};

}  // namespace engine
