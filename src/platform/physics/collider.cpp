/*
 * Keeps one Box2D fixture per enabled collider in step with its object. Enabling registers the
 * collider with the physics world and attaches it: the fixture goes on the body of the nearest
 * rigidbody, or on a static body the collider makes for itself. From then on Sync, run before each
 * world step, compares the current pose, shape, layer and material with the applied copies and
 * pushes only what differs. Setters may push a change earlier, but do nothing to Box2D while there
 * is no fixture. Disabling undoes it all in reverse.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/box2d_glue.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

// Box2D cannot take shapes thinner than its collision slop.
constexpr float kMinHalfExtent = 0.005f;
constexpr float kMinRadius = 0.005f;

// Length of a transformed unit axis, which is the scale along it whatever the rotation: (0, 2)
// gives 2.
float AxisLength(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Fills only the shape that matches the kind; the caller must pick the same one.
void Shape(const ColliderShape& s, b2PolygonShape& box, b2CircleShape& circle) {
    if (s.kind == ColliderShape::Kind::Box) {
        box.SetAsBox(s.halfExtents.x, s.halfExtents.y, ToB2(s.center), s.angle);
    } else {
        circle.m_p = ToB2(s.center);
        circle.m_radius = s.radius;
    }
}

}  // namespace

Collider::~Collider() = default;

PhysicsWorld& Collider::World() {
    if (!world_) world_ = &GetScene().GetSystem<PhysicsWorld>();
    return *world_;
}

// The subclass constructors call this too. No fixture exists then, so GeometryChanged returns
// before it needs an object or the virtual ShapeUnder.
void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    GeometryChanged();
}

// Trigger areas weigh nothing, so a wide magnet does not move its body's centre of mass.
float Collider::Density() const {
    return trigger_ ? 0.0f : 1.0f;
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    if (!fixture_) return;
    fixture_->SetSensor(trigger);
    fixture_->SetDensity(Density());
    // Box2D does not recompute a body's mass when a fixture's density changes, so the rigidbody is
    // told to.
    if (attached_) attached_->massDirty_ = true;
}

void Collider::SetMaterial(std::shared_ptr<PhysicsMaterial> material) {
    material_ = std::move(material);
    if (fixture_) ApplyMaterial();
}

float Collider::Friction() const {
    return material_ ? material_->Friction() : PhysicsMaterial::kDefaultFriction;
}

float Collider::Bounciness() const {
    return material_ ? material_->Bounciness() : 0.0f;
}

// The result is 0..31, so it can serve as a matrix row and a shift count; layer 40 reads as 0.
int Collider::Layer() const {
    return PhysicsWorld::ClampLayer(GetObject().Layer());
}

const std::string& Collider::Tag() const {
    return GetObject().Tag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return GetObject().CompareTag(tag);
}

ColliderShape Collider::WorldShape() const {
    return ShapeUnder(GetTransform().WorldMatrix());
}

// Geometry in the frame of the body that carries the fixture. A Box2D body has no scale, so its
// pose is composed with scale 1 and the object's scale ends up in the shape. With the body at x =
// 3, the object at x = 5 with scale 2 and an offset of 1, the centre is 5 + 2 - 3 = 4.
ColliderShape Collider::LocalShape() const {
    const Transform& bodyTransform =
        attached_ ? attached_->GetObject().GetTransform() : GetTransform();
    Affine bodyPose = Affine::Compose(bodyTransform.Position(), bodyTransform.Rotation(), {1, 1});
    return ShapeUnder(bodyPose.Inverse() * GetTransform().WorldMatrix());
}

Rigidbody* Collider::FindRigidbody() const {
    for (Object* o = &GetObject(); o; o = o->Parent()) {
        if (auto* body = o->GetComponent<Rigidbody>()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() {
    World().Add(*this);
    registered_ = true;
    Attach();
}

void Collider::OnDisable() {
    // OnDestroy comes through here as well, so a collider that is already disabled must not leave
    // the world twice.
    if (!registered_) return;
    DropFixture();
    DropOwnBody();
    World().Remove(*this);
    registered_ = false;
}

void Collider::OnDestroy() {
    OnDisable();
}

void Collider::Attach() {
    needsAttach_ = false;
    Rigidbody* body = FindRigidbody();
    b2Body* target = body ? body->EnsureBody() : ownBody_;
    // A fixture already on the right body stays: making it anew would end its touches and report
    // them again.
    if (fixture_ && fixture_->GetBody() == target && target) return;

    DropFixture();
    if (body) {
        DropOwnBody();
    } else if (!ownBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        // The pose is remembered so that Sync can tell when the object has moved.
        ownBodyPosition_ = GetTransform().Position();
        ownBodyRotation_ = GetTransform().Rotation();
        def.position = ToB2(ownBodyPosition_);
        def.angle = ownBodyRotation_ * kRadiansPerDegree;
        ownBody_ = World().B2().CreateBody(&def);
        target = ownBody_;
    }
    // Must come after DropFixture, which clears attached_, and before LocalShape, which reads it
    // to choose the frame.
    attached_ = body;

    appliedShape_ = LocalShape();
    // Recorded before the fixture exists, so the layer filter cannot meet the initial -1 as an
    // index.
    appliedLayer_ = Layer();
    b2PolygonShape box;
    b2CircleShape circle;
    Shape(appliedShape_, box, circle);
    b2FixtureDef def;
    def.shape = appliedShape_.kind == ColliderShape::Kind::Box ? static_cast<b2Shape*>(&box)
                                                               : static_cast<b2Shape*>(&circle);
    def.density = Density();
    def.isSensor = trigger_;
    // The contact listener and the layer filter get back from a fixture to its collider through
    // this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Box2D clones the shape, so the local box and circle may go out of scope.
    fixture_ = target->CreateFixture(&def);
    ApplyFilter();
    ApplyMaterial();
    if (body) {
        body->colliders_.push_back(this);
        body->massDirty_ = true;
    }
}

void Collider::DropFixture() {
    if (!fixture_) return;
    fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (attached_) {
        std::erase(attached_->colliders_, this);
        attached_->massDirty_ = true;
        attached_ = nullptr;
    }
}

void Collider::DropOwnBody() {
    if (!ownBody_) return;
    // Destroying a body frees its fixtures too, so the pointer is dropped first.
    if (fixture_ && fixture_->GetBody() == ownBody_) fixture_ = nullptr;
    World().B2().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

void Collider::GeometryChanged() {
    if (!fixture_) return;
    ColliderShape shape = LocalShape();
    if (shape == appliedShape_) return;
    appliedShape_ = shape;
    b2Shape* live = fixture_->GetShape();
    // Attach chose the fixture's shape type from the kind, which is fixed for each subclass, so
    // the casts hold.
    if (live->GetType() == b2Shape::e_polygon) {
        static_cast<b2PolygonShape*>(live)->SetAsBox(shape.halfExtents.x, shape.halfExtents.y,
                                                     ToB2(shape.center), shape.angle);
    } else {
        auto* circle = static_cast<b2CircleShape*>(live);
        circle->m_p = ToB2(shape.center);
        circle->m_radius = shape.radius;
    }
    // Re-placing the body at its own pose refreshes the broad-phase bounds while
    // the fixture, and so every touch in progress, stays.
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // Moving a body does not wake it, and a sleeping one would not respond to its new shape.
    body->SetAwake(true);
    if (attached_) attached_->massDirty_ = true;
}

void Collider::ApplyFilter() {
    appliedLayer_ = Layer();
    appliedFilterVersion_ = World().FilterVersion();
    // Box2D's own filter bits are too few for 32 layers; the world's contact
    // filter reads the layer matrix, and refiltering makes it look again.
    if (fixture_) fixture_->Refilter();
}

void Collider::ApplyMaterial() {
    if (!fixture_) return;
    // The pointer reveals a swapped material, the version a change inside the same one; Sync
    // compares both.
    appliedMaterial_ = material_.get();
    appliedMaterialVersion_ = material_ ? material_->Version() : 0;
    fixture_->SetFriction(Friction());
    fixture_->SetRestitution(Bounciness());
    // Touches already in progress keep their mixed values unless told.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (c->GetFixtureA() == fixture_ || c->GetFixtureB() == fixture_) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

void Collider::Sync() {
    // Comes first because the steps below work on the fixture and body that this settles.
    if (needsAttach_ || !fixture_) Attach();
    if (ownBody_) {
        Vec2 position = GetTransform().Position();
        float rotation = GetTransform().Rotation();
        // Only a real move reaches Box2D, as each SetTransform also updates the broad phase.
        if (position != ownBodyPosition_ || rotation != ownBodyRotation_) {
            ownBodyPosition_ = position;
            ownBodyRotation_ = rotation;
            ownBody_->SetTransform(ToB2(position), rotation * kRadiansPerDegree);
        }
    }
    // Catches what no setter reports, such as a new scale or a child object shifted relative to
    // its rigidbody.
    GeometryChanged();
    if (appliedLayer_ != Layer() || appliedFilterVersion_ != World().FilterVersion()) ApplyFilter();
    uint32_t version = material_ ? material_->Version() : 0;
    if (appliedMaterial_ != material_.get() || appliedMaterialVersion_ != version) ApplyMaterial();
}

BoxCollider::BoxCollider(Vec2 size, Vec2 offset) : size_(size) {
    SetOffset(offset);
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    GeometryChanged();
}

// The angle is that of the transformed x axis, and each side is scaled by its own axis. A quarter
// turn at scale 2 has a = 0 and b = 2, so the angle is pi/2 and a size of (1, 4) gives half
// extents (1, 4). Negative sizes count as positive, and a skewed placement still yields a
// rectangle.
ColliderShape BoxCollider::ShapeUnder(const Affine& m) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = m.Apply(Offset());
    s.angle = std::atan2(m.b, m.a);
    s.halfExtents = {std::max(kMinHalfExtent, std::fabs(size_.x) * AxisLength(m.a, m.b) * 0.5f),
                     std::max(kMinHalfExtent, std::fabs(size_.y) * AxisLength(m.c, m.d) * 0.5f)};
    return s;
}

CircleCollider::CircleCollider(float radius, Vec2 offset) : radius_(radius) {
    SetOffset(offset);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

ColliderShape CircleCollider::ShapeUnder(const Affine& m) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = m.Apply(Offset());
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale (1, 3)
    // becomes 1.5.
    float scale = std::max(AxisLength(m.a, m.b), AxisLength(m.c, m.d));
    s.radius = std::max(kMinRadius, std::fabs(radius_) * scale);
    return s;
}

}  // namespace engine
