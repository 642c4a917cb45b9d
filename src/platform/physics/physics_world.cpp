/*
 * Runs the Box2D world once per physics step and turns its contact callbacks into reports for
 * components. Before the step, bodies and colliders push their changes in; during it, the listener
 * only queues new touches, and the filter answers from the layer matrix. After it, results are
 * written back to the bodies and the queue is delivered, once to each side of a touch. Colliders
 * and rigidbodies add and remove themselves, and each stores its index in the world's list.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/physics/box2d_glue.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"

namespace engine {

// A touch that began inside the world step, kept until the step is over.
struct PhysicsWorld::PendingReport {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    int pointCount = 0;
    std::array<Vec2, Contact::kMaxPoints> points{};
    Vec2 normal{};  // from a toward b
};

// Box2D locks its world while stepping, so bodies and fixtures cannot be made or destroyed from
// this callback; it only records the touch.
struct PhysicsWorld::Listener final : b2ContactListener {
    explicit Listener(std::vector<PendingReport>& queue) : queue(queue) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        PendingReport report;
        report.a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
        report.b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
        // One sensor is enough to make the touch a trigger report for both sides.
        report.trigger = fa->IsSensor() || fb->IsSensor();
        if (!report.trigger) {
            // Box2D computes no contact points for sensors, so only solid touches are read. Its
            // world normal points from fixture A to B, matching a and b.
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            report.pointCount = std::min(contact->GetManifold()->pointCount, Contact::kMaxPoints);
            for (int i = 0; i < report.pointCount; ++i)
                report.points[i] = FromB2(manifold.points[i]);
            report.normal = FromB2(manifold.normal);
        }
        queue.push_back(report);
    }

    // Bound to pending_ itself, so after the swap in Step new touches land in the emptied vector.
    std::vector<PendingReport>& queue;
};

// Takes the place of Box2D's default category and mask test.
struct PhysicsWorld::LayerFilter final : b2ContactFilter {
    explicit LayerFilter(const PhysicsWorld& world) : world(world) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        return world.LayersCollide(*reinterpret_cast<Collider*>(fa->GetUserData().pointer),
                                   *reinterpret_cast<Collider*>(fb->GetUserData().pointer));
    }

    const PhysicsWorld& world;
};

// The listener and filter only bind references here, since pending_ and the matrix are constructed
// after them.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(ToB2(kDefaultGravity))),
      listener_(std::make_unique<Listener>(pending_)),
      filter_(std::make_unique<LayerFilter>(*this)) {
    collides_.fill(~0u);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

// Components outlive the world only when the scene is torn down; they find no
// world to leave by then, so their bodies go with it.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->world_ = nullptr;
        c->attached_ = nullptr;
    }
    for (Rigidbody* r : bodies_) {
        r->body_ = nullptr;
        r->world_ = nullptr;
        r->colliders_.clear();
    }
    // Members are destroyed in reverse order, so the listener and filter go before the Box2D
    // world, which must not keep pointers to them.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

// One row is enough because the matrix is kept symmetric. The layers read are the applied ones,
// which ApplyFilter refreshes just before it refilters.
bool PhysicsWorld::LayersCollide(const Collider& a, const Collider& b) const {
    return (collides_[a.appliedLayer_] & (1u << b.appliedLayer_)) != 0;
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetAllowSleeping(bool allow) {
    world_->SetAllowSleeping(allow);
}

// An out-of-range layer falls back to 0, not to the nearest end: both -1 and 40 give 0.
int PhysicsWorld::ClampLayer(int layer) {
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) +
                   " and " + std::to_string(b));
        return;
    }
    // Both rows change together to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of row
    // 3 and bit 3 of row 5.
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
    // Raised before the loop, because ApplyFilter stores the version it has applied.
    ++filterVersion_;
    for (Collider* c : colliders_) c->ApplyFilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return (CollisionMask(a) & (1u << ClampLayer(b))) == 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return collides_[ClampLayer(layer)];
}

void PhysicsWorld::Add(Collider& collider) {
    collider.worldIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    // Order is kept so that runs with the same inputs step identically.
    auto it = colliders_.begin() + static_cast<std::ptrdiff_t>(collider.worldIndex_);
    it = colliders_.erase(it);
    // Everything behind the gap moves down one, so stored indices must follow: with index 1
    // removed, 2 and 3 become 1 and 2.
    for (; it != colliders_.end(); ++it) --(*it)->worldIndex_;
}

void PhysicsWorld::Add(Rigidbody& body) {
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    auto it = bodies_.begin() + static_cast<std::ptrdiff_t>(body.worldIndex_);
    it = bodies_.erase(it);
    for (; it != bodies_.end(); ++it) --(*it)->worldIndex_;
}

void PhysicsWorld::AfterPhysicsStep() {
    const float step = scene_.GetTime().fixedDeltaTime;
    if (step > 0) Step(step);
}

void PhysicsWorld::Step(float seconds) {
    // Bodies go first, as colliders then measure their shapes relative to them. Mass comes last
    // because syncing a collider can mark its body's mass as dirty.
    for (Rigidbody* r : bodies_) r->SyncTransform();
    for (Collider* c : colliders_) c->Sync();
    for (Rigidbody* r : bodies_) r->SyncMass();

    constexpr int kVelocityIterations = 8;
    constexpr int kPositionIterations = 3;
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    engineMilliseconds_ += world_->GetProfile().step;

    // Done before delivery, so handlers run on bodies that already hold the result of this step.
    for (Rigidbody* r : bodies_) r->WriteBack();

    // Handlers may touch the world again, which can queue nothing new until the
    // next step; the swap keeps the list stable while they run.
    delivering_.swap(pending_);
    for (const PendingReport& report : delivering_) {
        Deliver(report, true);
        Deliver(report, false);
    }
    // Clearing keeps the capacity, so the two vectors trade their storage from step to step. This
    // one must be empty at the next swap, or old reports would be mixed with new touches.
    delivering_.clear();
}

// Builds the contact as one side sees it. The stored normal runs from a to b, so a normal of (1,
// 0) reaches b as (-1, 0).
void PhysicsWorld::Deliver(const PendingReport& report, bool firstSide) {
    Collider* self = firstSide ? report.a : report.b;
    Collider* other = firstSide ? report.b : report.a;
    // A collider switched off by an earlier handler no longer touches anything.
    if (!self->IsLive()) return;

    Contact contact;
    contact.collider = self;
    contact.otherCollider = other;
    // Read at delivery, not at the touch: if an earlier handler disabled the other collider, this
    // is null and otherObject is that collider's own object.
    contact.otherRigidbody = other->AttachedRigidbody();
    contact.otherObject =
        contact.otherRigidbody ? &contact.otherRigidbody->GetObject() : &other->GetObject();
    contact.pointCount = report.pointCount;
    contact.points = report.points;
    contact.normal = firstSide ? report.normal : -report.normal;

    const char* what = report.trigger ? "OnTriggerBegin" : "OnContactBegin";
    const auto hear = [&](Component& c) {
        if (report.trigger) {
            c.OnTriggerBegin(contact);
        } else {
            c.OnContactBegin(contact);
        }
    };
    Object& own = self->GetObject();
    TellComponents(own, what, hear);
    // Looked up after the object's own handlers, which may have detached the collider. A rigidbody
    // on an ancestor hears the touch too; one on the same object was already told, and the second
    // live check covers a collider those handlers switched off.
    Rigidbody* body = self->AttachedRigidbody();
    if (body && &body->GetObject() != &own && self->IsLive()) {
        TellComponents(body->GetObject(), what, hear);
    }
}

}  // namespace engine
