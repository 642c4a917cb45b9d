/*
 * Ties an object's transform to a Box2D body made by EnsureBody. While there is no body,
 * velocities, impulses and forces gather in the pending fields, and EnsureBody hands them over.
 * Before a step, SyncTransform pushes a pose the game changed into the body and SyncMass settles a
 * mass marked by massDirty_; afterwards WriteBack copies the simulated pose out. The known pose is
 * what tells a move by the game from one by the simulation.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/box2d_glue.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

// SetMass raises zero and negative masses to this, so AddImpulse can divide by mass_.
constexpr float kMinMass = 1e-4f;

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody::Rigidbody(BodyType type) : type_(type) {}

Rigidbody::~Rigidbody() = default;

PhysicsWorld& Rigidbody::World() {
    if (!world_) world_ = &GetScene().GetSystem<PhysicsWorld>();
    return *world_;
}

void Rigidbody::SetType(BodyType type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(ToB2(type));
    // Box2D recomputes the mass from the fixtures on a type change, so mass_ has to be applied
    // again.
    massDirty_ = true;
}

Vec2 Rigidbody::Velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    if (body_) {
        body_->SetLinearVelocity(ToB2(velocity));
    } else {
        pendingVelocity_ = velocity;
    }
}

// Box2D works in radians and this class in degrees: 90 degrees per second is about 1.57 in the
// body. The pending value stays in degrees until EnsureBody converts it.
float Rigidbody::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() / kRadiansPerDegree : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

void Rigidbody::SetMass(float mass) {
    // Only stored and marked here; SyncMass applies it, so several changes in a row cost one
    // recomputation.
    mass_ = std::max(kMinMass, mass);
    massDirty_ = true;
}

void Rigidbody::SetLinearDrag(float drag) {
    linearDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

void Rigidbody::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) body_->SetFixedRotation(freeze);
    // Changing fixed rotation also makes Box2D reset the mass to what the fixtures give.
    massDirty_ = true;
}

void Rigidbody::AddForce(Vec2 force) {
    if (body_) {
        body_->ApplyForceToCenter(ToB2(force), true);
    } else {
        pendingForce_ += force;
    }
}

void Rigidbody::AddImpulse(Vec2 impulse) {
    if (type_ != BodyType::Dynamic) return;
    if (!body_) {
        // Without a body the impulse becomes velocity at once: an impulse of 6 on a mass of 2 adds
        // 3. A later SetMass does not rescale it.
        pendingVelocity_ += impulse / mass_;
        return;
    }
    // Box2D divides by the mass the body has now, so a pending mass change must be applied first.
    SyncMass();
    body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

Vec2 Rigidbody::Position() const {
    return body_ ? FromB2(body_->GetPosition()) : GetTransform().Position();
}

b2Body* Rigidbody::EnsureBody() {
    if (body_) return body_;
    const Transform& t = GetTransform();
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = ToB2(t.Position());
    def.angle = t.Rotation() * kRadiansPerDegree;
    def.linearVelocity = ToB2(pendingVelocity_);
    def.angularVelocity = pendingAngularVelocity_ * kRadiansPerDegree;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.bullet = bullet_;
    def.allowSleep = sleepingAllowed_;
    def.fixedRotation = freezeRotation_;
    def.enabled = IsActiveAndEnabled();
    // Lets code that holds only the b2Body find its Rigidbody again.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = World().B2().CreateBody(&def);
    World().Add(*this);
    if (pendingForce_ != Vec2{}) body_->ApplyForceToCenter(ToB2(pendingForce_), true);
    pendingVelocity_ = {};
    pendingAngularVelocity_ = 0;
    pendingForce_ = {};
    // The body was just created at this pose, so the next SyncTransform must not take it for a
    // move.
    RememberTransform();
    massDirty_ = true;
    return body_;
}

void Rigidbody::DestroyBody() {
    if (!body_) return;
    // The body takes its fixtures with it; the colliders that are still live
    // find a new home before the next step.
    for (Collider* c : colliders_) {
        c->fixture_ = nullptr;
        c->attached_ = nullptr;
        c->needsAttach_ = true;
    }
    colliders_.clear();
    World().B2().DestroyBody(body_);
    body_ = nullptr;
    World().Remove(*this);
}

void Rigidbody::OnEnable() {
    EnsureBody();
    if (!body_->IsEnabled()) {
        // The known pose dates from before the body was disabled, so any move since then shows up
        // here. It is applied before enabling, so the body does not come back at its old place.
        SyncTransform();
        body_->SetEnabled(true);
    }
    // Colliders already live on fixed bodies of their own may belong here now.
    for (Collider* c : World().Colliders()) {
        if (c->attached_ != this) c->needsAttach_ = true;
    }
}

void Rigidbody::OnDisable() {
    if (!body_) return;
    // Moves made while disabled are followed once enabled again.
    body_->SetEnabled(false);
}

void Rigidbody::OnDestroy() {
    DestroyBody();
}

void Rigidbody::RememberTransform() {
    knownPosition_ = GetTransform().Position();
    knownRotation_ = GetTransform().Rotation();
}

void Rigidbody::SyncTransform() {
    if (!body_) return;
    Vec2 position = GetTransform().Position();
    float rotation = GetTransform().Rotation();
    // Exact comparison works because the known pose is read from the same transform getters.
    if (position == knownPosition_ && rotation == knownRotation_) return;
    body_->SetTransform(ToB2(position), rotation * kRadiansPerDegree);
    // Box2D's SetTransform does not wake a sleeping body, which would otherwise stay unsimulated
    // at its new place.
    body_->SetAwake(true);
    knownPosition_ = position;
    knownRotation_ = rotation;
}

void Rigidbody::SyncMass() {
    if (!massDirty_ || !body_) return;
    massDirty_ = false;
    // The flag is already cleared for other types; SetType raises it again when the body turns
    // dynamic.
    if (type_ != BodyType::Dynamic) return;
    // Starts from the mass the fixtures give, then scales the inertia in proportion: shapes
    // weighing 4 with inertia 8 and a mass_ of 2 end up with inertia 4.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // Keep the shape's centre and spread of mass but weigh exactly mass_.
    data.I = data.mass > 0 ? data.I * (mass_ / data.mass) : 0;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody::WriteBack() {
    if (!body_ || !body_->IsEnabled() || type_ == BodyType::Static) return;
    Transform& t = GetTransform();
    t.SetPosition(FromB2(body_->GetPosition()));
    t.SetRotation(body_->GetAngle() / kRadiansPerDegree);
    // Reads the pose back from the transform instead of reusing the body's values, so rounding in
    // the conversion is not mistaken for a move by the game.
    RememberTransform();
}

}  // namespace engine
